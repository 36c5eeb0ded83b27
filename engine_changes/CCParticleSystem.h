#pragma once

#include <vector>

#include "CCGeometry.h"
#include "CCNode.h"

namespace cocos2d {

// A particle emitter, as far as its timing goes: particles are emitted at the emission rate up to
// the total, live for their life and move at their speed; the system stops emitting once its
// duration has passed (-1 emits for ever) and, when asked, leaves its parent once the last
// particle died. Nothing is drawn.
//
// The time scale multiplies the frame's time before anything else in update: 2 runs the whole
// system twice as fast, 0 freezes it. A negative scale is taken as 0 and a scale that is not a
// number as 1: time running backwards would make particles live for ever.
class CCParticleSystem : public CCNode {
public:
    static constexpr float kCCParticleDurationInfinity = -1.0f;

    static CCParticleSystem* createWithTotalParticles(unsigned int numberOfParticles);
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);

    float getTimeScale() const { return m_fTimeScale; }
    virtual void setTimeScale(float timeScale);

    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    float getLife() const { return m_fLife; }
    void setLife(float life) { m_fLife = life; }
    float getEmissionRate() const { return m_fEmissionRate; }
    void setEmissionRate(float rate) { m_fEmissionRate = rate; }
    // Points a second, along the x axis of the system.
    float getSpeed() const { return m_fSpeed; }
    void setSpeed(float speed) { m_fSpeed = speed; }
    unsigned int getTotalParticles() const { return m_uTotalParticles; }
    bool isAutoRemoveOnFinish() const { return m_bIsAutoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool value) { m_bIsAutoRemoveOnFinish = value; }

    bool isActive() const { return m_bIsActive; }
    unsigned int getParticleCount() const { return static_cast<unsigned int>(m_particles.size()); }
    // Scaled seconds since the system (re)started.
    float getElapsed() const { return m_fElapsed; }
    // The x offset of the oldest living particle from where it was emitted; 0 without particles.
    float getOldestParticleTravel() const;

    void stopSystem();
    void resetSystem();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    struct Particle {
        float timeToLive = 0.0f;
        float travelled = 0.0f;
    };

    void addParticle();

    float m_fTimeScale = 1.0f;
    float m_fDuration = kCCParticleDurationInfinity;
    float m_fLife = 1.0f;
    float m_fEmissionRate = 0.0f;
    float m_fSpeed = 0.0f;
    unsigned int m_uTotalParticles = 0;
    bool m_bIsAutoRemoveOnFinish = false;
    bool m_bIsActive = true;
    float m_fElapsed = 0.0f;
    float m_fEmitCounter = 0.0f;
    std::vector<Particle> m_particles;
};

}  // namespace cocos2d
