/*
 * Start takes the shared slot, finds the audio source on the same object and plays song 0;
 * songChange then steps through the list on that source.
 */
#include "game/state/MusicHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace game {

using Slot = engine::InstanceSlot<MusicHandler>;

MusicHandler* MusicHandler::Instance() { return Slot::Get(); }

void MusicHandler::Start() {
  Slot::Set(this);
  i = 0;
  aSource = GetComponent<engine::AudioSource>();
  PlayCurrent();
}

void MusicHandler::songChange() {
  i = i == 2 ? 0 : i + 1;
  PlayCurrent();
}

void MusicHandler::stopMusic() { aSource->Stop(); }

void MusicHandler::PlayCurrent() {
  // With fewer than three songs songChange reaches an index the list lacks; the source then keeps
  // its current clip and state.
  if (i < 0 || i >= static_cast<int>(songs.size())) {
    engine::Log::Error("MusicHandler: no song {} in a list of {}", i, songs.size());
    return;
  }
  aSource->SetClip(songs[static_cast<size_t>(i)]);
  aSource->Play();
}

}  // namespace game
