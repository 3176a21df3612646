#!/usr/bin/env python3
"""Start-up by parts: the real program (startup_probe) beside the bare Qt window (bare_window).

Run from the build's bench folder, or name the programs. Every program ends at its first frame.

  startup_parts.py paired [-n 30] PROGRAM...   paired starts, in turn: medians of the wall time,
                                               the CPU time and the page faults, and the median
                                               ratio of each program's wall time to the first's
  startup_parts.py instructions PROGRAM...     instructions to the first frame under callgrind,
                                               in all and by part (fonts, window, document, ...)
  startup_parts.py loader PROGRAM...           the dynamic loader's statistics (LD_DEBUG)
  startup_parts.py fonts PROGRAM...            each font the program asks Qt for to the first
                                               frame: family, weight and pixel size
  startup_parts.py frames PROGRAM PROGRAM      the first frames of two builds, pixel for pixel

The programs run offscreen unless QT_QPA_PLATFORM says otherwise, with the default document the
benchmark writes beside them, a single-instance lock and settings of their own (XDG_CONFIG_HOME).
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# What startup_bench writes beside the programs: a few pages of Russian text.
DOCUMENT_LINES = 200


def write_default_document(folder):
    path = os.path.join(folder, "lectorel.txt")
    with open(path, "wb") as out:
        for line in range(DOCUMENT_LINES):
            out.write(f"Съешь же ещё этих мягких французских булок, да выпей чаю. Строка {line}\r\n".encode())


def environment(scratch):
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    for name, sub in (("LECTOREL_BENCH_LOCK_FOLDER", "lock"), ("XDG_RUNTIME_DIR", "runtime")):
        folder = os.path.join(scratch, sub)
        os.makedirs(folder, mode=0o700, exist_ok=True)
        env.setdefault(name, folder)
    # Always settings of their own: the user's (a zoom, a window size) change what the first frame draws.
    env["XDG_CONFIG_HOME"] = os.path.join(scratch, "settings")
    os.makedirs(env["XDG_CONFIG_HOME"], mode=0o700, exist_ok=True)
    env.pop("LECTOREL_FIRST_FRAME_GRAB", None)
    return env


def start(program, env):
    """One start to the first frame: wall ms, CPU ms (user and system), minor page faults."""
    began = time.perf_counter()
    pid = os.posix_spawn(program, [program], env)
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter() - began) * 1000
    if status != 0:
        sys.exit(f"{program} did not end cleanly ({status})")
    return wall, (usage.ru_utime + usage.ru_stime) * 1000, usage.ru_minflt


def paired(programs, rounds, env):
    for program in programs:  # once each first, so that all find their libraries in the page cache
        start(program, env)
    runs = {program: [] for program in programs}
    for _ in range(rounds):
        for program in programs:
            runs[program].append(start(program, env))
    first = runs[programs[0]]
    print(f"{rounds} paired starts; medians")
    print(f"{'program':32} {'wall ms':>8} {'CPU ms':>8} {'faults':>7} {'ratio':>7}")
    for program in programs:
        r = runs[program]
        ratio = statistics.median(a[0] / b[0] for a, b in zip(r, first))
        print(f"{label(program):32} {statistics.median(x[0] for x in r):8.1f} "
              f"{statistics.median(x[1] for x in r):8.1f} {statistics.median(x[2] for x in r):7.0f} {ratio:7.3f}")


# Parts of a start, each the instructions of a function and all it calls (inclusive), by the
# function's name as callgrind reports it. The first that matches a part counts.
PARTS = [
    ("whole process", None),
    ("main", r"[:/]main$| main$|barewindow\.cpp:main|startupprobe\.cpp:main"),
    ("  QApplication", r"QApplication::QApplication\(int&, char\*\*, int\)"),
    ("  font database (fontconfig's init)", r"QFontconfigDatabase::populateFontDatabase\(\)"),
    ("  font engines (a face at a size each)", r"QFontDatabasePrivate::loadEngine\("),
    ("  fallback families looked up", r"QFontconfigDatabase::fallbacksForFamily\("),
    ("  bare: QTextEdit", r"QTextEdit::QTextEdit\(QWidget\*\)"),
    ("  bare: setPlainText", r"QTextEdit::setPlainText\("),
    ("  window: MainWindow", r"app::MainWindow::MainWindow\("),
    ("    status bar", r"app::MainWindow::createStatusBar\(\)"),
    ("    context menu", r"app::MainWindow::createContextMenu\(\)"),
    ("    band and editor", r"app::MainWindow::createBand\(\)"),
    ("    edit buttons", r"app::MainWindow::createEditButtons\(\)"),
    ("    pickers", r"app::MainWindow::createPickers\(\)"),
    ("    find and zoom", r"app::MainWindow::createFindAndZoom\(\)"),
    ("    spelling menu", r"app::SpellingMenu::SpellingMenu\("),
    ("    reading offer", r"app::ReadingOfferBar::ReadingOfferBar\("),
    ("  window: activate", r"app::MainWindow::activate\(\)"),
    ("    start document read", r"readers::readDocumentFile\("),
    ("    start document into the editor", r"RichEdit::replaceContent\("),
    ("  show", r"QWidget::show\(\)"),
    ("  events to the first frame", r"QCoreApplication::processEvents\(|QApplication::exec\(\)"),
    ("  first paint", r"QWidgetRepaintManager::paintAndFlush\(\)"),
    ("  Qt's translation", r"app::loadQtRussian\("),
]


def instructions(program, env, scratch):
    os.makedirs(scratch, exist_ok=True)
    out = os.path.join(scratch, f"callgrind.{os.path.basename(program)}.out")
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", program], env=env,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                          capture_output=True, text=True, check=True).stdout
    total = int(re.search(r"([\d,]+) \(100\.0%\)\s+PROGRAM TOTALS", text).group(1).replace(",", ""))
    rows = []
    for line in text.splitlines():
        m = re.match(r"\s*([\d,]+) \([\d. %]+\)\s+(.*)$", line)
        if m:
            rows.append((int(m.group(1).replace(",", "")), m.group(2)))
    parts = {}
    for name, pattern in PARTS:
        if pattern is None:
            parts[name] = total
            continue
        # The outermost entry of a function (not the recursive ones callgrind marks with ').
        found = [count for count, function in rows if re.search(pattern, function) and "'" not in function]
        parts[name] = max(found) if found else None
    return parts


def loader(program, env):
    run = subprocess.run([program], env=dict(env, LD_DEBUG="statistics"), capture_output=True, text=True)
    print(label(program))
    for line in run.stderr.splitlines():
        if re.search(r"startup time|relocation|load objects", line):
            print("  " + line.split(":", 1)[1].strip())


def fonts(program, env):
    """Qt's own log of each font matched, one line a request."""
    run = subprocess.run([program], env=dict(env, QT_LOGGING_RULES="qt.text.font.match=true"),
                         capture_output=True, text=True)
    requests = []
    for line in run.stderr.splitlines():
        line = line.strip()
        if line.endswith("QFontDatabasePrivate::match"):
            requests.append({})
        elif requests and (m := re.match(r"(family|weight|pixelSize): (.*)", line)):
            requests[-1][m.group(1)] = m.group(2)
    print(f"{label(program)}: {len(requests)} fonts matched")
    for r in requests:
        family = re.sub(r" \[.*", "", r.get("family", "?"))
        print(f"  {family:20} weight {r.get('weight', '?').split(',')[0]:>4}  {r.get('pixelSize', '?'):>3} px")


def frame(program, env, path, scratch):
    # Run from one place, so that both show the same path of the same document.
    folder = os.path.join(scratch, "frame")
    os.makedirs(folder, exist_ok=True)
    write_default_document(folder)
    copy = os.path.join(folder, "program")
    shutil.copy2(program, copy)
    subprocess.run([copy], env=dict(env, LECTOREL_FIRST_FRAME_GRAB=path), check=True,
                   stderr=subprocess.DEVNULL)
    os.remove(copy)
    with open(path, "rb") as grabbed:
        return grabbed.read()


def label(program):
    """The program's name, with its folder's when it lies outside the current one."""
    folder, name = os.path.split(os.path.abspath(program))
    return name if folder == os.getcwd() else os.path.join(os.path.basename(folder), name)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=["paired", "instructions", "loader", "fonts", "frames"])
    parser.add_argument("programs", nargs="*")
    parser.add_argument("-n", type=int, default=30, help="paired rounds (30)")
    parser.add_argument("--keep", help="a folder to keep the grabs and callgrind files in")
    args = parser.parse_intermixed_args()
    programs = [os.path.abspath(p) for p in (args.programs or ["bare_window", "startup_probe"])]
    for folder in {os.path.dirname(p) for p in programs}:
        if not os.path.exists(os.path.join(folder, "lectorel.txt")):
            write_default_document(folder)
    with tempfile.TemporaryDirectory(prefix="lectorel-startup-") as scratch:
        env = environment(scratch)
        keep = args.keep or scratch
        if args.what == "paired":
            paired(programs, args.n, env)
        elif args.what == "fonts":
            for program in programs:
                fonts(program, env)
        elif args.what == "loader":
            for program in programs:
                loader(program, env)
        elif args.what == "instructions":
            measured = {p: instructions(p, env, keep) for p in programs}
            print(f"{'instructions to the first frame':44}" + "".join(f"{label(p)[-22:]:>24}" for p in programs))
            for name, _ in PARTS:
                values = [measured[p][name] for p in programs]
                if all(v is None for v in values):
                    continue
                print(f"{name:44}" + "".join(f"{v:>24,}" if v is not None else f"{'-':>24}" for v in values))
        else:
            if len(programs) != 2:
                sys.exit("frames compares two programs")
            os.makedirs(keep, exist_ok=True)
            a, b = (frame(p, env, os.path.join(keep, f"frame{i}.png"), scratch) for i, p in enumerate(programs))
            # One Qt encodes both, so equal pixels give equal bytes.
            if a == b:
                print(f"the first frames are the same, pixel for pixel ({len(a)} bytes of PNG)")
            else:
                print("the first frames differ" + (f": see {keep}/frame0.png and frame1.png" if args.keep else
                                                   " (--keep FOLDER keeps both)"))
                sys.exit(1)


if __name__ == "__main__":
    main()
