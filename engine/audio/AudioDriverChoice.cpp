#include "engine/audio/AudioDriverChoice.h"

#include <alsa/asoundlib.h>

#include <algorithm>

namespace engine {
namespace {

// alsa-lib's handler type is a C variadic function.
void DropAlsaDiagnostic(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                        const char* /*fmt*/, ...) {}

}  // namespace

void SilenceAlsaDiagnostics() { snd_lib_error_set_handler(&DropAlsaDiagnostic); }

std::string AlsaDefaultOutputProblem() {
  snd_pcm_t* pcm = nullptr;
  // Non-blocking, so a device another program holds answers at once instead of waiting.
  const int rc = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  if (rc < 0) return snd_strerror(rc);
  snd_pcm_close(pcm);
  return {};
}

std::vector<std::string> AudioDriversToTry(std::span<const std::string> compiled, bool alsaOpens) {
  std::vector<std::string> out;
  for (const std::string& d : compiled) {
    if (d == "disk" || d == "dummy") continue;
    // Without a running sndiod, sndio plays through ALSA too, and prints its own failure.
    if (!alsaOpens && (d == "alsa" || d == "sndio")) continue;
    if (std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
  }
  return out;
}

std::string JoinDriverList(std::span<const std::string> drivers) {
  std::string out;
  for (const std::string& d : drivers) {
    if (!out.empty()) out += ',';
    out += d;
  }
  return out;
}

}  // namespace engine
