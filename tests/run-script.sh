#!/usr/bin/env bash
# Runs one scripted play in a fresh data folder.
bin=$1; script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --script "$script" --data-dir "$dir" --seed 1
