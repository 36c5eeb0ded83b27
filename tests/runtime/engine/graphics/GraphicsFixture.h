#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/runtime/engine/core/EngineFixture.h"

namespace cocos2d {
class CCTouch;
}

// A fresh engine and a fresh GL context for every test: the texture, sprite-frame, font and
// shader caches empty, the binding cache forgotten, the recorder without objects or draws.
class GraphicsFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static void resetGraphics();

    // Pixels of 4 bytes, top row first.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;
    };
    static Pixels solid(int width, int height, unsigned char r, unsigned char g, unsigned char b,
                        unsigned char a);
    // Writes a PNG under the bundle: with alpha as RGBA, without as RGB (alpha dropped).
    std::filesystem::path writePng(const std::string& name, const Pixels& pixels, bool withAlpha) const;
    std::filesystem::path writeJpeg(const std::string& name, const Pixels& pixels) const;

    // A touch at a point of the world (GL space).
    static cocos2d::CCTouch* touchAt(int id, float x, float y);
    // Phases 0 began, 1 moved, 2 ended, 3 cancelled, through the director's dispatcher.
    static void dispatch(cocos2d::CCTouch* touch, unsigned int phase);
};
