/*
 * Tests the sound manager and the music player inside a full game fixture, whose start-up scene
 * builds the manager. Tests of the manager get it from Start(), which runs the first frame, and
 * anything that frame must pick up has to be stored before that call. The music test registers a
 * small scene of its own and cycles its songs there.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/state/AudioManager.h"
#include "game/state/MusicHandler.h"
#include "tests/support/GameFixture.h"

using engine::Prefs;
using game::AudioManager;

namespace {

// The game as it starts: the start-up scene built, its first frame not yet run.
class Audio : public ::testing::Test {
 protected:
  AudioManager* Start() {
    h.Step();  // first frame: the stored setting applies
    return AudioManager::Instance();
  }
  testing_support::GameFixture game;
  // Bound to the harness inside game, so game must be declared first: members are initialised in
  // declaration order.
  engine::Harness& h = game.h();
};

TEST_F(Audio, EverySoundNameTheGamePlaysIsInTheList) {
  AudioManager* am = Start();
  ASSERT_NE(am, nullptr);
  for (const char* name :
       {"selectbtn", "backbtn", "mainmenu", "CarDefaultSong", "CarSong2", "CarSong3", "CarSong4", "CarSong5",
        "levelcomplete", "shownextcar", "next", "checkpoint", "checkpointVO", "break1", "break2", "break3"}) {
    game::Sound* s = am->Find(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_TRUE(s->clip) << name;
    EXPECT_TRUE(s->source) << name;
  }
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

TEST_F(Audio, PlayingSoundIsNeitherRestartedNorDoubled) {
  AudioManager* am = Start();
  am->Play("mainmenu");
  h.StepSeconds(1);
  // No frame runs between this reading and the one after the second Play, so the two times match
  // exactly unless Play rewinds the clip.
  const float at = am->Find("mainmenu")->source->time();
  am->Play("mainmenu");
  EXPECT_FLOAT_EQ(am->Find("mainmenu")->source->time(), at);
  // One source per listed sound: a second Play must not add another.
  EXPECT_EQ(am->gameObject().GetComponents<engine::AudioSource>().size(), am->sounds.size());
  am->Stop("mainmenu");
  EXPECT_FALSE(am->Find("mainmenu")->source->isPlaying());
}

TEST_F(Audio, SecondManagerRemovesItselfAndTheFirstKeepsPlayingAcrossLoads) {
  AudioManager* first = Start();
  first->Play("mainmenu");
  h.LoadScene("MainMenu");
  h.LoadScene(0);  // back to the start-up scene: it builds another manager
  h.Step();
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_TRUE(first->Find("mainmenu")->source->isPlaying());
}

struct SoundSetting {
  int stored;
  float expectedVolume;  // of "mainmenu", configured at 0.6
};

class StoredSound : public Audio, public ::testing::WithParamInterface<SoundSetting> {};

TEST_P(StoredSound, SettingDecidesTheMasterVolumeOnTheFirstFrame) {
  Prefs::SetInt("Sound", GetParam().stored);
  AudioManager* am = Start();
  EXPECT_FLOAT_EQ(am->Find("mainmenu")->source->volume(), GetParam().expectedVolume);
}

// 0 raises mainmenu from its configured 0.6 to 1, 1 silences it, and 7, being neither, leaves the
// 0.6 alone.
INSTANTIATE_TEST_SUITE_P(Cases, StoredSound,
                         ::testing::Values(SoundSetting{0, 1.0f}, SoundSetting{1, 0.0f},
                                           SoundSetting{7, 0.6f}));

TEST_F(Audio, UnknownNameLeavesEverySoundUnchanged) {
  AudioManager* am = Start();
  am->Play("selectbtn");
  am->SetBgMusicVolume("nope", 0.2f);
  am->Stop("nope");
  am->Play("nope");
  EXPECT_TRUE(am->Find("selectbtn")->source->isPlaying());
  // Still 1, so the 0.2 meant for the unknown name did not land on this sound.
  EXPECT_FLOAT_EQ(am->Find("selectbtn")->source->volume(), 1.0f);
  EXPECT_TRUE(h.log().HasFragment("nope"));
}

TEST_F(Audio, MusicHandlerCyclesThreeSongs) {
  // Stays null until the scene builder below has run, so it is read only after the scene is
  // loaded.
  game::MusicHandler* music = nullptr;
  h.RegisterScene("RivexGamePlay", [&] {
    engine::GameObject* go = engine::GameObject::Create("Music");
    go->AddComponent<engine::AudioSource>();
    music = go->AddComponent<game::MusicHandler>();
    for (int i = 0; i < 3; ++i) {
      music->songs.push_back(engine::AudioSynth::FromRecipe("radio-" + std::to_string(i + 1), "song"));
    }
  });
  h.LoadScene("RivexGamePlay");
  h.Step();
  ASSERT_EQ(game::MusicHandler::Instance(), music);
  EXPECT_EQ(music->aSource->clip(), music->songs[0]);
  std::vector<int> seen;
  // Starting on songs[0], the presses give 1, then 2, then wrap to 0, so the third one is back on
  // the first song.
  for (int press = 0; press < 3; ++press) {
    music->songChange();
    seen.push_back(music->i);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(music->aSource->clip(), music->songs[0]);
  EXPECT_TRUE(music->aSource->isPlaying());
  music->stopMusic();
  EXPECT_FALSE(music->aSource->isPlaying());
}

}  // namespace
