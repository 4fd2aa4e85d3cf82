#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every benchmark of the project, one table at the end: in-process figures from
# Google Benchmark (base load and rewrite beside their floors, the display
# components), the game tick's drift over a minute, and the whole-process
# figures beside a bare Qt window on Xvfb at three screen sizes (start to the
# first painted frame, memory, CPU and wake-ups at rest and while
# things move). Usage: bench/run_all.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "== base load and rewrite (Google Benchmark)"
"$build/bench/bench_question_base" --benchmark_format=console | tee "$out/base.txt"
echo "== display components (Google Benchmark)"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_components" | tee "$out/components.txt"
echo "== game tick drift over 60 s"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_tick_drift" 600 2>/dev/null | tee "$out/drift.txt"
for size in 1024x768 1920x1080 3840x2160; do
  echo "== whole process, $size"
  "$here/process_bench.sh" "$build/src/kvizarion" "$build/bench/bench_bare_window" "$build/bench/bench_first_frame" "$size" |
    tee "$out/process-$size.txt"
done

ms() { awk -v name="$1" '$1 == name {print $2; exit}' "$out/base.txt"; }
echo
echo "## Summary"
printf '| base | load | load floor | load / floor | rewrite | rewrite floor | rewrite / floor |\n|---|---|---|---|---|---|---|\n'
for n in 1700 17000 170000; do
  l=$(ms BM_Load/$n); lf=$(ms BM_LoadFloor/$n); r=$(ms BM_Rewrite/$n); rf=$(ms BM_RewriteFloor/$n)
  awk -v n="$n" -v l="$l" -v lf="$lf" -v r="$r" -v rf="$rf" \
    'BEGIN {printf "| %d questions | %.1f ms | %.1f ms | %.2f | %.1f ms | %.1f ms | %.2f |\n", n, l, lf, l / lf, r, rf, r / rf}'
done
awk -v a="$(ms BM_Load/170000)" -v b="$(ms BM_Load/1700)" -v c="$(ms BM_Rewrite/170000)" -v d="$(ms BM_Rewrite/1700)" \
  'BEGIN {printf "\n170 000 / 1 700: load %.0fx, rewrite %.0fx (linear: 100x)\n\n", a / b, c / d}'
cat "$out/drift.txt"
echo
for size in 1024x768 1920x1080 3840x2160; do
  echo
  cat "$out/process-$size.txt"
done
