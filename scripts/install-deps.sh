#!/usr/bin/env bash
# Installs every Debian package Tapaccordo needs to build, run and test; does nothing when all
# are present. Run as root (or through sudo).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libbenchmark-dev
  # qt6-l10n-tools: lrelease, for the text catalogues; qt6-translations-l10n: the toolkit's own
  # words (OK, Cancel, the file dialog) in the person's language.
  qt6-base-dev qt6-l10n-tools qt6-translations-l10n
  librtmidi-dev libasound2-dev
  jackd2 libjack-jackd2-dev
  # fluidsynth: the standalone synthesizer key_to_sound compares with; fluid-soundfont-gm: the
  # sound the program plays; timgm6mb-soundfont: the small font the tests read quickly.
  libfluidsynth-dev fluidsynth fluid-soundfont-gm timgm6mb-soundfont
  xvfb xauth x11-utils fonts-dejavu-core
  clang-16 libclang-rt-16-dev
  libexpat1-dev libzip-dev zlib1g-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# jackd2 asks whether to enable real-time limits; answer it up front.
echo "jackd2 jackd/tweak_rt_limits boolean false" | $sudo debconf-set-selections
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
