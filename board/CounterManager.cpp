/*
 * When the object wakes, picks up its animator and audio source, which ticking the box then uses
 * together with the check mark; a missing mark or animator is skipped.
 */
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

void CounterManager::TickCheckMark()
{
    if (checkMark)
        checkMark->SetActive(true);
    PlayFX(dingSound);
    if (counterAnimator)
        counterAnimator->Play("CounterAnimation");
}
