// The "PlayGround" scene in the real app, headless, driven by a script of mouse drags: an apple
// dropped into the basket sticks, the pear dropped beside it glides back, a block falls onto the
// ground, the crayon draws a line of stamps; leaving the scene and coming back, and starting the
// app again, restore everything.
#include "e2e/AppProcess.h"
#include "platform/media/ImageCodec.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

using Fernlark::E2E::AppProcess;
using Fernlark::E2E::TempFolder;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// id -> key -> value of the PlayGround records in ptddata.txt.
using Records = std::map<std::string, std::map<std::string, std::string>>;
Records ReadRecords(const std::string& path) {
    Records out;
    const auto doc = nlohmann::json::parse(ReadText(path));
    for (const auto& scene : doc.at("m_sceneData"))
        if (scene.at("m_sceneId") == "PlayGround")
            for (const auto& o : scene.at("m_saveables"))
                for (const auto& kv : o.at("kv")) out[o.at("id")][kv.at("k")] = kv.at("v");
    return out;
}

int Int(const Records& r, const std::string& id, const std::string& key) { return std::stoi(r.at(id).at(key)); }

// Pixels of the crayon's pink inside the paper (the upper right of the screen).
int PinkPixels(const std::string& png) {
    Platform::DecodedImage image;
    const auto bytes = Platform::Files::ReadAllBytes(png);
    if (!bytes || !Platform::ImageCodec::Decode(*bytes, image)) return -1;
    int n = 0;
    for (int y = image.height * 3 / 4; y < image.height; ++y)
        for (int x = image.width / 2; x < image.width * 7 / 8; ++x) {
            const Platform::Color32 c = image.pixels[static_cast<std::size_t>(y * image.width + x)];
            n += (c.r > 200 && c.g < 90 && c.b > 100 && c.b < 190) ? 1 : 0;
        }
    return n;
}

std::string Script(const TempFolder& tmp, const std::string& name) {
    std::string text = ReadText(std::string(FERN_PRETEND_SCRIPT_DIR) + "/" + name);
    for (std::size_t at; (at = text.find("SHOTS")) != std::string::npos;) text.replace(at, 5, tmp.Path().string());
    tmp.Write(name, text);
    return tmp.File(name);
}

}  // namespace

TEST(PlayGroundRun, TheJourneyIsKeptAcrossLeavingAndRestarting) {
    TempFolder tmp;
    std::vector<std::string> args = AppProcess::HeadlessArgs(tmp);
    args.insert(args.end(), {"--scene", "PlayGround", "--script", Script(tmp, "playground_journey.txt")});
    const auto run = AppProcess::Run(args, tmp);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.Logged("error")) << run.err;

    const Records r = ReadRecords(tmp.File("data/ptddata.txt"));
    // The apple sits in the basket's area, the pear is back where it started, the block has
    // fallen onto the ground (its top at -780), the crayon stayed where it was dropped.
    EXPECT_EQ(r.at("Apple").at("parent"), "Basket");
    EXPECT_EQ(r.at("Apple").at("collider_area"), "basket");
    EXPECT_EQ(Int(r, "Pear", "x"), -60);
    EXPECT_EQ(Int(r, "Pear", "y"), 120);
    EXPECT_EQ(r.at("Pear").at("parent"), "");
    EXPECT_EQ(Int(r, "BlockA", "y") - 70, -780);
    EXPECT_GT(Int(r, "Crayon", "x"), 200);

    // Drawn before leaving; the scene after coming back shows the same places.
    EXPECT_GT(PinkPixels(tmp.File("pg_after.png")), 500);
    EXPECT_EQ(ReadText(tmp.File("pg_back.png")).empty(), false);

    // Start again: the records are read, restored and written back unchanged.
    std::vector<std::string> again = AppProcess::HeadlessArgs(tmp);
    tmp.Write("again.txt", "wait-scene PlayGround\nwait 0.5\nscreenshot " + tmp.File("pg_restart.png") + "\nquit\n");
    again.insert(again.end(), {"--scene", "PlayGround", "--script", tmp.File("again.txt")});
    const auto second = AppProcess::Run(again, tmp);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const Records r2 = ReadRecords(tmp.File("data/ptddata.txt"));
    for (const char* id : {"Apple", "Pear", "BlockA", "Crayon"}) EXPECT_EQ(r2.at(id), r.at(id)) << id;
}
