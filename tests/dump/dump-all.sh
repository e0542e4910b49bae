#!/usr/bin/env bash
# Dumps every built plug-in (<build>/cuts/*.so) into a folder, one file per plug-in, for
# comparing two builds:
#   tests/dump/dump-all.sh build /tmp/before   (change, rebuild)   tests/dump/dump-all.sh build /tmp/after
#   diff -r /tmp/before /tmp/after && echo identical
set -euo pipefail
build=${1:?build folder}
out=${2:?output folder}
records=${3:-300}
mkdir -p "$out"
pids=()
for so in "$build"/cuts/*.so; do
  name=$(basename "$so" .so)
  "$build/tests/dump/cut_dump" "$so" "$records" >"$out/$name.txt" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
( cd "$out" && sha256sum ./*.txt >SHA256SUMS )
