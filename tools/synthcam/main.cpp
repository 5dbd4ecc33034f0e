// nyxor-synthcam: writes a synthetic camera sequence of the printed board, with the true
// corners of the board in every picture.
//   nyxor-synthcam KIND OUT_FOLDER [--picture FILE] [--size WxH] [--seed N] [--visits A,B,C...]
//                  [--jpeg] [--no-noise]
// KIND: scale, rotation, perspective, blur, occlusion, out-of-view, free or visits. OUT_FOLDER
// gets 0000.png (or .jpg), 0001.png, ... and truth.csv (SequenceFiles.h).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <opencv2/imgcodecs.hpp>

#include "SequenceFiles.h"
#include "SyntheticCamera.h"

// Turns the command line into an Options value and a few locals, loads the board picture, and
// hands a camera built from both to WriteSequence. Exit code 2 means the command line was refused,
// 1 that the picture could not be read or the sequence not written. Messages, the closing success
// line included, go to stderr.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: nyxor-synthcam KIND OUT_FOLDER [--picture FILE] [--size WxH] [--seed N] "
                     "[--visits A,B,C...] [--jpeg] [--no-noise]\n";
        return 2;
    }
    auto kind = synthcam::KindFromName(argv[1]);
    if (!kind) {
        std::cerr << "nyxor-synthcam: unknown kind " << argv[1] << "\n";
        return 2;
    }
    std::filesystem::path out = argv[2];
    std::string picture = std::string(NYXOR_RESOURCE_DIR) + "/pictures/Board.png";
    synthcam::Options o;
    o.kind = *kind;
    bool jpeg = false;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        // Captures `i` by reference: taking the value also moves the loop past it, so it is not
        // parsed as an option next.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "nyxor-synthcam: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--picture") picture = value();
        else if (a == "--size") {
            int w = 0, h = 0;
            // Both numbers must be read: "1280x720" converts 2 and passes, "1280" converts 1 and
            // is refused.
            if (std::sscanf(value().c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 4096 || h > 4096) {
                std::cerr << "nyxor-synthcam: --size needs WxH from 64x64 to 4096x4096\n";
                return 2;
            }
            o.size = {w, h};
        } else if (a == "--seed") o.seed = static_cast<unsigned>(std::stoul(value()));
        else if (a == "--visits") {
            // Without this the given counts would follow the defaults: "5,40,5" must give 5, 40,
            // 5, not 20, 110, 30, 5, 40, 5.
            o.visits.clear();
            std::stringstream list(value());
            for (std::string n; std::getline(list, n, ',');) o.visits.push_back(std::stoi(n));
        } else if (a == "--jpeg") jpeg = true;
        else if (a == "--no-noise") o.noiseSigma = 0, o.lighting = false;
        else {
            std::cerr << "nyxor-synthcam: unknown option " << a << "\n";
            return 2;
        }
    }
    // imread reports failure by an empty Mat, not an exception; IMREAD_COLOR gives the BGR
    // channels the camera's constructor expects.
    cv::Mat board = cv::imread(picture, cv::IMREAD_COLOR);
    if (board.empty()) {
        std::cerr << "nyxor-synthcam: cannot read the board picture " << picture << "\n";
        return 1;
    }
    synthcam::SyntheticCamera camera(board, o);
    // An empty string means success; otherwise it holds the reason to print.
    if (std::string why = synthcam::WriteSequence(camera, out, jpeg); !why.empty()) {
        std::cerr << "nyxor-synthcam: " << why << "\n";
        return 1;
    }
    std::cerr << "nyxor-synthcam: wrote " << camera.frames() << " pictures to " << out.string() << "\n";
    return 0;
}
