#!/usr/bin/env bash
# Builds the editor when needed and starts it; arguments go to the editor.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ensure_packages
build "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$top/build/src/quillet" "$@"
