#pragma once
// A panel's timed message box and its reward flash, as sequences the panel starts and owns (so
// they end when the panel goes).
//
//   StartCoroutine(ShowDialogueFor(dialoguePanel, "Not enough cash", 2.5f, MessageClock::Game));

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

inline constexpr const char* kAdNotLoadedMessage =
    "REWARDED AD NOT LOADED, PLEASE CHECK YOUR INTERNET CONNECTION, TRY AGAIN";
inline constexpr float kRewardFlashSeconds = 0.8f;

enum class MessageClock { Game, Real };

// Shows `box`, puts `message` into its child text, waits `seconds` and hides the box. Zero
// seconds hides it on the next frame.
engine::Coroutine ShowDialogueFor(engine::Ref<engine::GameObject> box, std::string message, float seconds,
                                  MessageClock clock);
// Shows the reward notice for 0.8 s of real time, so it also ends while the game is paused.
engine::Coroutine RewardFlash(engine::Ref<engine::GameObject> flash);

// Puts `message` into the box's own text or the first text under it.
void SetMessageText(engine::GameObject& box, const std::string& message);

}  // namespace game
