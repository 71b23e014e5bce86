#pragma once
// The ear of the game: a global pause and a global volume over every source.
//
// While paused, every position freezes and sources keep their state (isPlaying stays what it
// was); a Play during the pause starts its clip paused, and it sounds once the pause ends. Ads and
// menus shown at game speed 0 use this; game speed itself never touches audio.

namespace engine {

class AudioListener {
 public:
  static bool pause();
  static void SetPause(bool paused);
  // 0..1, multiplies every source.
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace engine
