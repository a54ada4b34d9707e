#!/bin/sh
# Regenerates Tests/Fixtures/Saves/reference from the runtime's own formatter.
# Needs mono (mono-mcs, mono-runtime); the tests only read the committed files.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../Tests/Fixtures/Saves/reference"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The enum and the records must live in an assembly named GameScripts, as the game's files name it.
mcs -out:"$work/GameScripts.exe" "$here/MakeReferences.cs"
mkdir -p "$out"
mono "$work/GameScripts.exe" "$out"
ls -l "$out" "$out/forms"
