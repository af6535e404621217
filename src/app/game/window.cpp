/*
 * Runs one whole session in an SDL window and turns its outcome into an exit status. Records,
 * sound, fonts and the optional recorder are set up before the game object is built, and the
 * teardown afterwards follows a fixed order. A build without SDL gets a stub that prints a hint
 * and returns 2, while failures in the real version return 1.
 */
#include "app/game/window.h"

#ifdef MORVATH_HAVE_SDL
#include <iostream>

#include "app/game/recording.h"
#include "platform/asset_loader.h"
#include "platform/debug_log.h"
#include "platform/file_record_store.h"
#include "platform/record_store.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/text/fonts.h"
#include "ui/screen.h"

int runWindow(const MainOptions& o, const std::string& assetDir, const std::function<void(Main&)>& ready) {
    platform::sdl::SdlHost host(screen::width, screen::height);
    // An explicit data folder wins over the platform's preference path. The result may still be
    // empty, which the steps below check before they touch the disk.
    const std::string dataDir = o.dataDir.empty() ? platform::sdl::SdlHost::preferencePath() : o.dataDir;
    platform::sdl::WindowOptions w;
    w.width = o.windowWidth;
    w.height = o.windowHeight;
    w.fullscreen = o.fullscreen;
    // The window opens where it was closed last time, unless --window asks for a size.
    if (!o.windowGiven && !dataDir.empty()) w.place = platform::sdl::readWindowPlace(dataDir);
    if (!host.open(w)) {
        std::cerr << "morvath: " << host.openError() << "; run it on a desktop, or use --headless --script FILE\n";
        return 1;
    }
    if (dataDir.empty()) {
        platform::DebugLog::write("No data folder: saves last only until the game closes");
    } else {
        platform::setRecordStore(std::make_unique<platform::FileRecordStore>(dataDir));
    }
    // Sound is optional: if it fails to open, the session goes on without setting a device.
    if (auto sound = platform::sdl::SdlSound::open(platform::AssetFolder(assetDir).soundsDir())) {
        platform::setSoundDevice(std::move(sound));
    }
    platform::loadFonts(assetDir);
    MainOptions recorded = o;
    recorded.dataDir = dataDir;  // the recording names the records this session started from
    auto recorder = startRecording(host, recorded);
    // A null recorder is an error only when a recording was asked for; otherwise it means there is
    // nothing to record.
    if (!o.record.empty() && !recorder) return 1;
    {
        // The inner block destroys the game before the recorder closes and the sound device is
        // removed, so both outlast it.
        Main app(host, assetDir);
        if (ready) ready(app);
        host.run();
    }
    if (!dataDir.empty() && !platform::sdl::writeWindowPlace(dataDir, host.windowedPlace()))
        platform::DebugLog::write("Cannot keep the window's place in " + dataDir);
    // The frames since the last input close the recording.
    const bool recorded_all = !recorder || recorder->close();
    recorder.reset();
    platform::setSoundDevice(nullptr);  // closes the audio device before SDL goes
    // The result of close() was kept in a flag because the recorder itself is already gone here.
    if (!recorded_all) {
        std::cerr << "morvath: the recording " << o.record << " could not be written in full\n";
        return 1;
    }
    return 0;
}
#else
#include <iostream>

int runWindow(const MainOptions&, const std::string&, const std::function<void(Main&)>&) {
    std::cerr << "morvath: built without a window; use --headless --script FILE\n";
    return 2;
}
#endif
