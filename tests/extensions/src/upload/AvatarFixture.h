#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "extensions/src/ImagePicker/PngEncoder.h"
#include "extensions/src/upload/CommonHttp.h"
#include "extensions/src/upload/HeadManager.h"
#include "runtime/foundation/Home.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/Waits.h"
#include "tests/support/http/LoopbackHttpServer.h"

// A fresh device with a loopback avatar server named by the base URL, and the shared avatar
// manager deleted after each test (which stops its worker).
class AvatarFixture : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        cacheDir_ = foundation::Home::documentsPath() + "/playerHead/";
    }

    void TearDown() override {
        delete HeadManager::existingManager();
        CommonHttp::setHeadUrl("");
        DeviceFixture::TearDown();
    }

    // The shared manager, talking to the loopback server.
    HeadManager* manager() {
        HeadManager* shared = HeadManager::sharedManager();
        CommonHttp::setHeadUrl(server_.url("/storage"));
        return shared;
    }

    // A PNG picture of that size.
    static std::string pngOfSize(int width, int height) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0x80);
        return *PngEncoder::encodeRgba(pixels, width, height);
    }

    static testsupport::HttpReply avatarReply(const std::string& name, const std::string& body) {
        testsupport::HttpReply reply;
        reply.headers = {{"file_name", name}};
        reply.body = body;
        return reply;
    }

    static void writeFile(const std::string& path, const std::string& contents) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }

    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    // Waits in real time for what a worker thread does.
    static bool eventually(const std::function<bool()>& condition) {
        return testsupport::waitUntil(condition, std::chrono::seconds(10), std::chrono::milliseconds(5));
    }

    testsupport::LoopbackHttpServer server_;
    std::string cacheDir_;
};
