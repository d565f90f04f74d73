#pragma once

#include "board/BoardHandOff.h"
#include "board/CounterManager.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "services/SoundManager.h"

#include <string>
#include <string_view>
#include <vector>

// The small moves the board's pieces make on scene values that may be
// missing: show or hide, fill a text, play an animation state or a sound,
// tick a score counter, hand a request to the menus, make an object from a
// template.
namespace BoardShows {

inline void SetShown(const Ref<GameObject>& object, bool shown)
{
    if (GameObject* target = object.get())
        target->SetActive(shown);
}

inline bool IsShown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

inline void SetText(const Ref<TextField>& field, const std::string& text)
{
    if (TextField* target = field.get())
        target->text = text;
}

inline void PlayState(const Ref<Animator>& animator, std::string_view state)
{
    if (Animator* target = animator.get())
        target->Play(state);
}

inline void PlayMain(const std::string& clip)
{
    if (SoundManager::instance)
        SoundManager::instance->PlayFX(clip);
}

inline void PlaySecondary(const std::string& clip)
{
    if (SoundManager::instance)
        SoundManager::instance->PlaySecondaryFX(clip);
}

inline void PlayAuxiliary(const std::string& clip)
{
    if (SoundManager::instance)
        SoundManager::instance->PlayAuxilaryFX(clip);
}

// The counter of the point numbered `index` (from 0), when the level has it.
inline void TickCounter(const std::vector<Ref<CounterManager>>& counters, int index)
{
    if (index >= 0 && index < static_cast<int>(counters.size()) && counters[index])
        counters[index]->TickCheckMark();
}

inline BoardHandOff* Menu() { return BoardHandOff::instance; }

inline void DisableSettingsButton()
{
    if (BoardHandOff* menu = Menu())
        menu->DisableSettingsButton();
}

inline void PullSkipButton()
{
    if (BoardHandOff* menu = Menu())
        menu->PullSkipButton();
}

inline void PlayTaskPopup()
{
    if (BoardHandOff* menu = Menu())
        menu->PlayTaskPopup();
}

// A template-made object, or nothing when the scene gave no template.
inline GameObject* Make(Engine& engine, const Engine::Template& build, const char* name,
                        const Ref<GameObject>& parent, Vec3 localPosition = {})
{
    if (!build) {
        Log::Warning(std::string("Board: no template for ") + name);
        return nullptr;
    }
    return engine.Instantiate(build, name, parent.get(), localPosition);
}

} // namespace BoardShows
