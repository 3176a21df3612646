#!/usr/bin/env bash
# Runs every fuzzer for a bounded time over the project's seeds.
# Usage: fuzz/run.sh BUILD_DIR SECONDS_PER_TARGET [TARGET...]
# Any crash, leak, slow input (over 1 s) or broken property fails the run;
# the input that did it is left in BUILD_DIR/artifacts/.
set -uo pipefail

build=$(realpath "$1")
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(rtfreader export import codecs plaintext roundtrip page)

seeds=("$root/tests/data")
[ -d "$root/../shared/corpus/rtf" ] && seeds+=("$(realpath "$root/../shared/corpus/rtf")")

mkdir -p "$build/artifacts"
failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  log="$build/fuzz_$t.log"
  echo "== fuzz_$t for ${seconds}s"
  "$build/fuzz_$t" "$corpus" "${seeds[@]}" \
      -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" >"$log" 2>&1
  status=$?
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" | sed "s/^/   $t /"
  if [ $status -ne 0 ]; then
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
