#pragma once
// Pictures of the screen for the share sheet. A caller asks for a capture of the frame being
// made; the frame loop draws that frame, then draws it once more off-screen at the design size
// (the phone's full screen, whatever the window) and writes the PNG. The answer comes on the main
// thread after the drawing, true when the file was written.

#include <filesystem>
#include <functional>
#include <vector>

namespace veredicto {

class ScreenCapture {
  public:
    using Done = std::function<void(bool written)>;

    struct Request {
        std::filesystem::path file;
        Done done;
    };

    // Main thread. Requests of one frame are answered together, in order, after it is drawn.
    void RequestCapture(std::filesystem::path file, Done done) {
        requests_.push_back(Request{std::move(file), std::move(done)});
    }
    bool HasRequests() const { return !requests_.empty(); }
    // The frame loop takes the requests it is about to serve.
    std::vector<Request> TakeRequests() {
        std::vector<Request> out;
        out.swap(requests_);
        return out;
    }

  private:
    std::vector<Request> requests_;
};

}  // namespace veredicto
