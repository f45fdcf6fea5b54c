// The lobby's frame time while the more-games feed downloads: a loopback server drips the feed's
// pictures slowly and the lobby runs at 60 frames a second; each frame's work (the queue of
// completions, the update, the draw list) is timed. A first start (everything fetched) and a
// second (everything cached, checked one a frame) are measured. Prints figures; asserts nothing.
// With --bombs SIZE the fourteen icons are 10 KB files claiming SIZE x SIZE pixels: the same
// runs, then a start with those bombs in the cache, then the more-games screen opened from a
// ready list after every cached picture became a bomb; the peak RSS is printed at the end.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PictureBombs.h"
#include "app/PlayerState.h"
#include "engine/Assets.h"
#include "engine/CacheFile.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/FileSystem.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/TaskQueue.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "screens/MoreLayer.h"
#include "screens/MoreManager.h"
#include "shell/MainLayer.h"

#ifndef ZENTAVO_BENCH_ASSET_ROOT
#error "ZENTAVO_BENCH_ASSET_ROOT names the asset root the lobby's pictures come from"
#endif

namespace {

using Clock = std::chrono::steady_clock;

std::string png(int width, int height, unsigned seed) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width * height) * 4);
    unsigned state = seed;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        state = state * 1103515245u + 12345u;
        image.pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>((state >> 16) & 0x0f);
    }
    const std::string file = "/tmp/zentavo-feed-bench/p.png";
    (void)engine::writePng(file, image);
    const auto bytes = engine::readWholeFile(file);
    return {bytes->begin(), bytes->end()};
}

// Answers the feed at once and every picture in 4 KiB drops 4 ms apart.
class DripServer {
public:
    explicit DripServer(std::vector<std::pair<std::string, std::string>> files) : m_files(std::move(files)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        (void)::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        (void)::listen(m_listener, 64);
        (void)::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { accept(); });
    }
    ~DripServer() {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        for (std::thread& t : m_clients) t.join();
        ::close(m_listener);
    }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    void setFeed(std::string feed) {
        const std::lock_guard lock(m_mutex);
        m_feed = std::move(feed);
    }
    void setFiles(std::vector<std::pair<std::string, std::string>> files) {
        const std::lock_guard lock(m_mutex);
        m_files = std::move(files);
    }

private:
    void accept() {
        while (!m_stop) {
            pollfd fd{m_listener, POLLIN, 0};
            if (::poll(&fd, 1, 50) <= 0) continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client >= 0) m_clients.emplace_back([this, client] { serve(client); });
        }
    }
    void serve(int client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        std::string body;
        {
            const std::lock_guard lock(m_mutex);
            body = path == "/feed.json" ? m_feed : std::string();
            for (const auto& [name, bytes] : m_files) {
                if (name == path) body = bytes;
            }
        }
        const std::string head =
            "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        (void)::send(client, head.data(), head.size(), MSG_NOSIGNAL);
        const bool drip = path != "/feed.json";
        for (std::size_t at = 0; at < body.size() && !m_stop;) {
            const std::size_t n = drip ? std::min<std::size_t>(4096, body.size() - at) : body.size() - at;
            if (::send(client, body.data() + at, n, MSG_NOSIGNAL) <= 0) break;
            at += n;
            if (drip) std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        ::close(client);
    }

    std::vector<std::pair<std::string, std::string>> m_files;
    std::string m_feed;
    std::mutex m_mutex;  // guards m_files and m_feed
    int m_listener = -1;
    unsigned short m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::thread> m_clients;
};

struct Figures {
    double meanUs = 0, p99Us = 0, maxUs = 0;
    int frames = 0;
    bool ready = false;
    int readyFrame = -1;
};

// Every cached file made a bomb, as a hostile feed would have left the cache with an earlier
// build that took them.
void bombTheCache(const std::string& cache, int size) {
    const std::vector<std::uint8_t> bomb =
        testsupport::pictureBomb(testsupport::BombKind::WebpLossless, size, size);
    for (int i = 1; i <= 14; ++i) {
        (void)engine::writeFileAtomically(cache + "icon" + std::to_string(i) + ".png", bomb);
    }
}

// The frame that opens the more-games screen, in microseconds; -1 when it could not be made.
double openMoreScreen(engine::Director& director, MoreManager& manager, engine::DrawList& list) {
    const auto t0 = Clock::now();
    auto scene = MoreLayer::createScene(manager, {});
    if (scene == nullptr) return -1;
    director.replaceScene([&scene] { return std::move(scene); });
    director.step(1.0 / 60.0);
    director.buildDrawList(list);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

Figures runLobby(DripServer* server, const std::string& cache, double seconds, int bombScreen = 0) {
    engine::HttpClient client;  // delivers through the main thread's queue, as the game's does
    MoreServices services;
    services.http = &client;
    services.cacheDirectory = cache;
    MoreManager manager(services);
    engine::Director director;
    director.runScene(MainLayer::createScene({}));
    engine::DrawList list;
    for (int i = 0; i < 120; ++i) director.step(1.0 / 60.0);
    if (server != nullptr) {
        manager.connect_cdn(MoreManager::kPlatformAndroid, MoreManager::kImagePng, 1, "com.norvela.zentavo",
                            "kr", server->url("/feed.json"), false);
    }
    std::vector<double> times;
    Figures f;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto next = Clock::now();
    while (Clock::now() < end) {
        const auto t0 = Clock::now();
        director.step(1.0 / 60.0);  // runs the completions queued for the main thread first
        director.buildDrawList(list);
        const auto t1 = Clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (manager.isReady() && f.readyFrame < 0) f.readyFrame = static_cast<int>(times.size());
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    f.frames = static_cast<int>(times.size());
    f.ready = manager.isReady();
    if (bombScreen > 0 && f.ready) {
        bombTheCache(cache, bombScreen);
        times.push_back(openMoreScreen(director, manager, list));
        std::printf("more-games screen opened over a cache of bombs: %.1f us\n", times.back());
    }
    double sum = 0;
    for (double t : times) sum += t;
    f.meanUs = sum / static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    f.p99Us = times[static_cast<std::size_t>(static_cast<double>(times.size()) * 0.99)];
    f.maxUs = times.back();
    return f;
}

void print(const char* what, const Figures& f) {
    std::printf("%-44s frames %4d  mean %7.1f us  p99 %7.1f us  max %7.1f us  ready %s (frame %d)\n", what,
                f.frames, f.meanUs, f.p99Us, f.maxUs, f.ready ? "yes" : "no", f.readyFrame);
}

long peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    const int bombs = argc == 3 && std::string(argv[1]) == "--bombs" ? std::atoi(argv[2]) : 0;
    engine::setAssetRoot(ZENTAVO_BENCH_ASSET_ROOT);
    engine::HeadlessAudio audio;
    engine::setAudio(&audio);
    engine::VirtualClock clock;
    (void)clock.setLocal("2026-01-01 12:00:00");
    engine::setCurrentClock(&clock);
    (void)std::system("rm -rf /tmp/zentavo-feed-bench");
    engine::setWritablePath("/tmp/zentavo-feed-bench/");
    engine::setSettingsFileName("settings.json");  // the promotions and the fetch records save there
    (void)engine::makeDirectories("/tmp/zentavo-feed-bench/cache");
    resetPlayerState();
    loadPlayerState();

    std::vector<std::pair<std::string, std::string>> files;
    const char* slots[] = {"BG_IMG_URL_COL", "GOTIT_IMG_URL", "ICONBACK_IMG_URL",
                           "MORE_IMG_URL",   "START_IMG_URL", "X_IMG_URL"};
    files.emplace_back("/more/bg.png", png(720, 1280, 1));
    for (const char* name :
         {"/more/badge.png", "/more/back.png", "/more/maker.png", "/more/start.png", "/more/x.png"}) {
        files.emplace_back(name, png(200, 90, 2));
    }
    std::vector<std::pair<std::string, std::string>> bombFiles = files;
    for (int i = 1; i <= 14; ++i) {
        const std::string name = "/more/icon" + std::to_string(i) + ".png";
        files.emplace_back(name, png(180, 180, 3u + i));
        if (bombs > 0)
            bombFiles.emplace_back(
                name, testsupport::pictureBombText(testsupport::BombKind::WebpLossless, bombs, bombs));
    }
    DripServer server(bombs > 0 ? bombFiles : files);
    std::string feed = "{\"RATE\": 100, \"DENY_APPID\": \"empty\"";
    const char* slotFiles[] = {"/more/bg",    "/more/badge", "/more/back",
                               "/more/maker", "/more/start", "/more/x"};
    for (int i = 0; i < 6; ++i)
        feed += std::string(", \"") + slots[i] + "\": \"" + server.url(slotFiles[i]) + "\"";
    feed += ", \"PACKAGE\": [";
    for (int i = 1; i <= 14; ++i) {
        feed += std::string(i > 1 ? "," : "") +
                "{\"AOS_ALLOW_CONTRY_CODE\": \"all\", \"AOS_PACKAGE\": \"com.maker.g" + std::to_string(i) +
                "\", \"IMG_URL\": \"" + server.url("/more/icon" + std::to_string(i)) + "\"}";
    }
    feed += "]}";
    server.setFeed(feed);
    std::size_t bytes = 0;
    for (const auto& file : files) bytes += file.second.size();
    std::printf("feed pictures: %zu files, %zu KiB, dripped 4 KiB per 4 ms per picture\n", files.size(),
                bytes / 1024);

    print("lobby, no feed", runLobby(nullptr, "/tmp/zentavo-feed-bench/cache/", 3.0));
    print("lobby, first start: the feed downloads", runLobby(&server, "/tmp/zentavo-feed-bench/cache/", 6.0));
    print("lobby, next start: every picture cached",
          runLobby(&server, "/tmp/zentavo-feed-bench/cache/", 3.0));
    if (bombs > 0) {
        const std::string cache = "/tmp/zentavo-feed-bench/cache/";
        std::printf("icons claim %d x %d pixels\n", bombs, bombs);
        // The bombs cached and recorded as fetched by the game, as an earlier build left them.
        bombTheCache(cache, bombs);
        engine::DownloadRecord record(engine::settings(), "MORE_FETCHED");
        for (int i = 1; i <= 14; ++i) record.add("icon" + std::to_string(i) + ".png");
        print("lobby, a start with the bombs cached", runLobby(&server, cache, 4.0));
        // A list made ready from good icons, then every cached icon a bomb, then MORE.
        server.setFiles(files);
        (void)std::system("rm -f /tmp/zentavo-feed-bench/cache/icon*");
        print("lobby, good icons, then the screen over bombs", runLobby(&server, cache, 4.0, bombs));
        std::printf("peak RSS %ld MiB\n", peakRssMiB());
    }
    engine::setCurrentClock(nullptr);
    engine::setAudio(nullptr);
    return 0;
}
