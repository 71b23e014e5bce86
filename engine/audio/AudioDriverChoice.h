#pragma once
// Which of SDL's audio drivers are worth trying on this machine. SDL walks its own list and
// gives up only after the last; ALSA without a card prints a page of alsa-lib diagnostics on
// stderr and leaves a hot-plug thread behind whose shutdown stalls start-up by a tenth of a
// second. So ALSA is tried only when its default output opens, and quietly.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Routes alsa-lib's diagnostics away from stderr for the rest of the run; the game reports a
// missing device in one line of its own.
void SilenceAlsaDiagnostics();

// Empty when ALSA's default playback device opens (it is closed again at once), else why not.
std::string AlsaDefaultOutputProblem();

// The drivers to hand SDL, in its own order: `compiled` without "alsa" and "sndio" (which falls
// back on ALSA) when ALSA's output does not open, and without the ones SDL uses only on request ("disk"
// writes a file, "dummy" plays nothing). Empty: nothing worth trying.
std::vector<std::string> AudioDriversToTry(std::span<const std::string> compiled, bool alsaOpens);

// Comma-separated, as SDL_AUDIODRIVER takes a list.
std::string JoinDriverList(std::span<const std::string> drivers);

}  // namespace engine
