/*
 * Writes a rendered camera sequence as numbered pictures with a truth.csv beside them, and reads
 * that table back. Writer and reader share the column order and the rule that rows are numbered
 * from 0 without gaps, so a change to one needs the same change in the other.
 */
#include "SequenceFiles.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <opencv2/imgcodecs.hpp>

namespace synthcam {

std::string WriteSequence(const SyntheticCamera& camera, const std::filesystem::path& folder, bool jpeg,
                          const std::function<void(int, const cv::Mat&, const Truth&)>& each) {
    // The error code is not looked at: if the folder could not be made, opening truth.csv fails
    // next and reports it.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream truth(folder / "truth.csv", std::ios::trunc);
    if (!truth) return "cannot write " + (folder / "truth.csv").string();
    truth.precision(10);
    truth << "index,visible,x0,y0,x1,y1,x2,y2,x3,y3,still\n";
    for (int i = 0; i < camera.frames(); ++i) {
        Truth t;
        const cv::Mat frame = camera.Render(i, t);
        char name[32];
        std::snprintf(name, sizeof name, "%04d.%s", i, jpeg ? "jpg" : "png");
        if (!cv::imwrite((folder / name).string(), frame)) return "cannot write " + (folder / name).string();
        truth << i << "," << t.visible;
        for (const auto& c : t.corners) truth << "," << c.x << "," << c.y;
        truth << "," << (t.still ? 1 : 0) << "\n";
        if (each) each(i, frame, t);
    }
    // Buffered rows may fail only when they reach the disk, so the stream is flushed before its
    // state is tested.
    truth.flush();
    if (!truth) return "cannot write " + (folder / "truth.csv").string();
    return {};
}

std::vector<Truth> ReadTruth(const std::filesystem::path& folder, std::string& why) {
    const auto file = folder / "truth.csv";
    std::ifstream in(file);
    std::vector<Truth> out;
    if (!in) {
        why = "there is no " + file.string();
        return out;
    }
    std::string line;
    std::getline(in, line);  // the names of the columns
    // `row` is the index the line must carry. Blank lines count as well, so one in the middle
    // makes the next row fail, while one at the end does no harm.
    for (int row = 0; std::getline(in, line); ++row) {
        if (line.empty()) continue;
        std::stringstream fields(line);
        std::vector<double> v;
        for (std::string field; std::getline(fields, field, ',');) {
            try {
                v.push_back(std::stod(field));
            } catch (const std::exception&) {
                // An empty list fails the size test below, which reports the line.
                v.clear();
                break;
            }
        }
        // Ten fields are a row without the `still` column, which then reads as false. The message
        // adds 2 to the row for the header and for counting lines from 1.
        if ((v.size() != 10 && v.size() != 11) || v[0] != row) {
            why = file.string() + ": line " + std::to_string(row + 2) + " is not a picture's truth";
            return {};
        }
        Truth t;
        t.visible = v[1];
        for (size_t k = 0; k < 4; ++k) t.corners[k] = {v[2 + 2 * k], v[3 + 2 * k]};
        t.still = v.size() == 11 && v[10] != 0;
        out.push_back(t);
    }
    if (out.empty()) why = file.string() + " holds no picture";
    return out;
}

}  // namespace synthcam
