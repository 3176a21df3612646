#!/usr/bin/env bash
# Runs every fuzzer for a bounded time over the project's seeds, two at a time
# (FUZZ_PARALLEL sets how many).
# Usage: fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET [TARGET...]
# Any crash, leak, slow input (over 1 s) or broken property fails the run;
# the input that did it is left in BUILD_DIR/artifacts/.
set -uo pipefail

build=$(realpath "$1")
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(rtfreader export import codecs plaintext roundtrip page book fb2 webpage epub structure textfile archive docx odt wordlist)

seeds=("$root/tests/data")
[ -d "$root/../shared/corpus/rtf" ] && seeds+=("$(realpath "$root/../shared/corpus/rtf")")

# Two fuzzers at a time: each is one process, and a run keeps both cores busy.
parallel=${FUZZ_PARALLEL:-2}

mkdir -p "$build/artifacts"

run_one() {
  local t=$1
  local corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  "$build/fuzz_$t" "$corpus" "${seeds[@]}" \
      -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" >"$build/fuzz_$t.log" 2>&1
  echo $? >"$build/fuzz_$t.status"
}

echo "== ${#targets[@]} fuzzers for ${seconds}s each, $parallel at a time"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
  rm -f "$build/fuzz_$t.status"
  run_one "$t" &
  running=$((running + 1))
done
wait

failed=()
for t in "${targets[@]}"; do
  log="$build/fuzz_$t.log"
  status=$(cat "$build/fuzz_$t.status" 2>/dev/null || echo "no status")
  echo "== fuzz_$t"
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" | sed "s/^/   $t /"
  if [ "$status" != 0 ]; then
    echo "fuzz_$t FAILED (exit $status); log: $log"
    grep -E 'ERROR|property broken|SUMMARY|Test unit written' "$log" | head -20
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
echo "fuzzing: no findings"
