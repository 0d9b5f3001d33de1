/*
 * Draws the scene into an off-screen target made on first use and writes the one resulting picture
 * for all waiting requests.
 */
#include "platform/render/SceneCapture.h"

#include "platform/render/RenderTarget.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"
#include "platform/services/ScreenCapture.h"
#include "platform/ui/Screen.h"

namespace veredicto {

SceneCapture::SceneCapture(Resources* resources, Presenter::Options options)
    : resources_(resources), options_(std::move(options)) {}

// Defined here, where RenderTarget is a complete type, as unique_ptr needs in order to delete it.
// Members are destroyed in reverse order, so the presenter goes before the renderer it draws with.
SceneCapture::~SceneCapture() = default;

Picture SceneCapture::Draw(const Scene& scene, std::string* error) {
    if (!target_) {
        target_ = RenderTarget::Offscreen(Screen::kDesignWidth, Screen::kDesignHeight, error);
        if (!target_) return Picture{};
        presenter_ = std::make_unique<Presenter>(target_->renderer(), resources_, options_);
    }
    presenter_->Draw(scene);
    return target_->ReadPixels();
}

void SceneCapture::Serve(ScreenCapture& requests, const Scene& scene) {
    if (!requests.HasRequests()) return;
    std::string error;
    const Picture picture = Draw(scene, &error);
    for (ScreenCapture::Request& request : requests.TakeRequests()) {
        const bool written = !picture.Empty() && Png::WriteFile(picture, request.file, &error);
        if (!written) Log::Warning("Captura de pantalla fallida: " + request.file.string() + " " + error);
        // Called after a failure too, so a requester that waits for the answer still gets one.
        if (request.done) request.done(written);
    }
}

}  // namespace veredicto
