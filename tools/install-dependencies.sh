#!/usr/bin/env bash
# Installs, from Debian's archive, every package that the build and the tests need.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    juce-modules-source                       # JUCE 7 with its VST3 SDK copy and juceaide
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev
    libxinerama-dev libxcursor-dev libxext-dev libgl-dev libcurl4-openssl-dev
    libpng-dev libjpeg-dev libwebkit2gtk-4.0-dev libgtk-3-dev
    fonts-open-sans                           # embedded at build time
    nlohmann-json3-dev                        # checks settings files before JUCE parses them
    libgtest-dev libbenchmark-dev             # tests and benchmarks
    xvfb xauth x11-utils                      # GUI tests need a display
    libxtst-dev                               # the editor test in a host plays the user's mouse
    libexpat1-dev                             # checks XML from outside before JUCE reads it
    clang-14 libclang-rt-14-dev               # the fuzz targets: libFuzzer and the sanitizers' run-time
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

run_as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

run_as_root apt-get update -qq
run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
