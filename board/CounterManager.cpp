#include "board/CounterManager.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "platform/AudioSource.h"

void CounterManager::Awake()
{
    if (auto* animator = gameObject().GetComponent<Animator>())
        counterAnimator = animator;
    if (auto* source = gameObject().GetComponent<AudioSource>())
        efxSource = source;
}

void CounterManager::OnEnable()
{
    efxSource.FollowSoundSwitch();
}

void CounterManager::Start()
{
    efxSource.MuteIfSoundFXOff();
}

void CounterManager::OnDisable()
{
    efxSource.StopFollowingSoundSwitch();
}

void CounterManager::TickCheckMark()
{
    if (checkMark)
        checkMark->SetActive(true);
    PlayFX(dingSound);
    if (counterAnimator)
        counterAnimator->Play("CounterAnimation");
}

void CounterManager::PlayFX(const std::string& clip) { efxSource.Play(clip); }

void CounterManager::MuteAudioSource() { efxSource.Mute(); }

void CounterManager::UnmuteAudioSource() { efxSource.Unmute(); }
