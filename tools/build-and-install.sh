#!/usr/bin/env bash
# Builds Tessary.vst3 and installs it for the current user.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-release"

bash "$root/tools/install-dependencies.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSARY_BUILD_TESTS=OFF -DTESSARY_BUILD_BENCH=OFF
cmake --build "$build" --target Tessary_VST3 -j "$(nproc)"

bundle="$build/Tessary_artefacts/Release/VST3/Tessary.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Tessary.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Tessary.vst3"
