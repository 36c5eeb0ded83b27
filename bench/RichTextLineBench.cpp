// Laying out one rich-text chat line: a coloured name, a link and an emoji, as the chat window
// sets each new line on its label.
#include <benchmark/benchmark.h>

#include "CCPoolManager.h"
#include "bench/support/BenchClient.h"
#include "extensions/src/LQLabelTTF/LQLabelTTF.h"

namespace {

constexpr char kChatLine[] =
    "<font color='#ffcc00'>Player7</font>: meet at <event id='gate7'>the north gate</event> /@02";

void layOutChatLine(benchmark::State& state) {
    LQLabelTTF* label = LQLabelTTF::create("W", "Arial", 18, 300, false);
    label->retain();
    label->setEmojiPath("emoji/emoji");
    for (auto _ : state) {
        label->setString(kChatLine);
        // The runs the last line made go, as they do at the end of a frame.
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
    benchmark::DoNotOptimize(label->getRowCount());
    label->release();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The running client gives the label its engine: the GL view, the fonts and the emoji pictures.
    BenchClient client(GAMECLIENT_BENCH_BUNDLE_DIR);
    client.runFrames(1);
    benchmark::RegisterBenchmark("RichTextChatLine", layOutChatLine)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
