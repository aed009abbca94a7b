/*
 * Installs an ALSA library error handler that discards every message it is given.
 */
#include "play/synth/AlsaLibraryLog.h"

#include <alsa/asoundlib.h>

namespace tap {

namespace {
void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void SilenceAlsaLibrary() { snd_lib_error_set_handler(&DropAlsaError); }

}  // namespace tap
