#!/usr/bin/env bash
# Builds Tessary.vst3 and installs it for the current user, with the factory
# preset "Basic Reverb" (never replacing a user's file of that name).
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

# The plug-in's per-user folder: JUCE's application data folder, which is
# ~/.config unless ~/.config/user-dirs.dirs names another XDG_CONFIG_HOME.
config="$HOME/.config"
if [ -f "$HOME/.config/user-dirs.dirs" ]; then
    line="$(grep -E '^[[:space:]]*XDG_CONFIG_HOME' "$HOME/.config/user-dirs.dirs" | head -n 1 || true)"
    if [ -n "$line" ]; then
        named="${line#*=}"
        named="${named//\"/}"
        named="${named//\$HOME/$HOME}"
        if [ -d "$named" ]; then
            config="$named"
        fi
    fi
fi

presets="$config/Brakewell/Tessary/Presets"
preset="$presets/Basic Reverb.xml"

if [ -e "$preset" ] || [ -L "$preset" ]; then
    echo "Kept the existing $preset"
else
    mkdir -p "$presets"
    # Through a temporary file, and without replacing anything that appeared meanwhile.
    temporary="$(mktemp "$presets/.Basic Reverb.XXXXXX")"
    trap 'rm -f "$temporary"' EXIT
    cp "$root/resources/presets/Basic Reverb.xml" "$temporary"
    chmod 644 "$temporary"
    mv -n "$temporary" "$preset"
    echo "Installed $preset"
fi
