/*
 * Runs an emitter's clock from the scheduled update, which entering the tree starts and leaving it
 * stops. Each update scales the frame time, emits, checks the duration, then ages and moves the
 * particles, so all steps share one scaled time. New particles go to the back of the vector and
 * ageing keeps their order, so the front one is the earliest emitted still living.
 */
#include "CCParticleSystem.h"

#include <cmath>

namespace cocos2d {

CCParticleSystem* CCParticleSystem::createWithTotalParticles(unsigned int numberOfParticles) {
    auto* system = new CCParticleSystem();
    if (!system->initWithTotalParticles(numberOfParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles) {
    if (!CCNode::init()) {
        return false;
    }
    m_uTotalParticles = numberOfParticles;
    m_particles.reserve(numberOfParticles);
    m_bIsActive = true;
    return true;
}

void CCParticleSystem::setTimeScale(float timeScale) {
    // Tested first because a NaN compares false with 0 and would pass the clamp below.
    if (std::isnan(timeScale)) {
        m_fTimeScale = 1.0f;
    } else {
        m_fTimeScale = timeScale < 0.0f ? 0.0f : timeScale;
    }
}

float CCParticleSystem::getOldestParticleTravel() const {
    return m_particles.empty() ? 0.0f : m_particles.front().travelled;
}

void CCParticleSystem::stopSystem() {
    m_bIsActive = false;
    // Particles already emitted stay and live out their time.
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0.0f;
}

void CCParticleSystem::resetSystem() {
    m_bIsActive = true;
    m_fElapsed = 0.0f;
    m_fEmitCounter = 0.0f;
    m_particles.clear();
}

void CCParticleSystem::onEnter() {
    CCNode::onEnter();
    scheduleUpdateWithPriority(1);
}

void CCParticleSystem::onExit() {
    unscheduleUpdate();
    CCNode::onExit();
}

void CCParticleSystem::addParticle() {
    Particle particle;
    // A life of 0 or less gives a particle that dies in the ageing pass of the same update.
    particle.timeToLive = m_fLife > 0.0f ? m_fLife : 0.0f;
    m_particles.push_back(particle);
}

void CCParticleSystem::update(float dt) {
    dt *= m_fTimeScale;

    if (m_bIsActive && m_fEmissionRate > 0.0f) {
        // Seconds between two particles: an emission rate of 50 gives 0.02.
        const float rate = 1.0f / m_fEmissionRate;
        // The counter stands still while the system is full, so no backlog bursts out when places
        // come free.
        if (m_particles.size() < m_uTotalParticles) {
            m_fEmitCounter += dt;
        }
        // With a spacing of 0.02 and 0.05 on the counter, two particles are emitted and about 0.01
        // carries over to the next update.
        while (m_particles.size() < m_uTotalParticles && m_fEmitCounter > rate) {
            addParticle();
            m_fEmitCounter -= rate;
        }
    }
    if (m_bIsActive) {
        m_fElapsed += dt;
        if (m_fDuration != kCCParticleDurationInfinity && m_fDuration < m_fElapsed) {
            stopSystem();
        }
    }

    std::vector<Particle> living;
    living.reserve(m_particles.size());
    for (Particle particle : m_particles) {
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0.0f) {
            particle.travelled += m_fSpeed * dt;
            living.push_back(particle);
        }
    }
    m_particles.swap(living);

    // Last step, since leaving the parent can free the system.
    if (!m_bIsActive && m_particles.empty() && m_bIsAutoRemoveOnFinish) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

}  // namespace cocos2d
