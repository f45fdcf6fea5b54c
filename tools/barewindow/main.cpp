// The yardstick of scripts/perf-compare: a bare SDL2 program with a window of the game's size.
//   zentavo-barewindow [WIDTH HEIGHT]
//       presents one cleared frame and ends (start-up time, opened as plainly as possible);
//   zentavo-barewindow --redraw SECONDS [--renderer software|hardware] [WIDTH HEIGHT]
//       draws one window-sized texture to the whole window sixty times a second, for SECONDS
//       (0: until closed or killed), then prints the frames it drew and the renderer (the cost of
//       the least a game that redraws every frame must do). Hardware is SDL's accelerated
//       renderer with vsync (software if there is none), software is SDL's software renderer on
//       the window's surface, as the game's own --renderer names them.
// Both print "first-frame <unix microseconds>".

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void reportFirstFrame() {
    std::printf("first-frame %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count()));
    std::fflush(stdout);
}

// A gradient, so that the texture is a real picture and not one colour a driver could shortcut.
SDL_Texture* makeWindowTexture(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        return nullptr;
    }
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto red = static_cast<Uint32>(x * 255 / width);
            const auto green = static_cast<Uint32>(y * 255 / height);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = 0xff000000u | (red << 16) | (green << 8) | 0x60u;
        }
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    return texture;
}

// The game's frame loop in its barest form: the renderer the game asks for, events drained, one
// full-window copy and a present each frame, and frames kept to a fixed 60 Hz schedule by
// sleeping, because Xvfb and software OpenGL have no vertical sync to wait for.
long long redraw(SDL_Renderer* renderer, SDL_Texture* texture, double seconds) {
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = ticksPerSecond / 60;
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 end = start + static_cast<Uint64>(seconds * static_cast<double>(ticksPerSecond));
    Uint64 next = start;
    long long frames = 0;
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                running = false;
            }
        }
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (frames == 0) {
            reportFirstFrame();
        }
        ++frames;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (seconds > 0 && now >= end) {
            break;
        }
        next += frameTicks;
        if (now > next + frameTicks) {
            next = now;  // fell behind by more than a frame: start the schedule again, no burst
        } else if (now < next) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / ticksPerSecond));
        }
    }
    return frames;
}

void fail(const char* what) {
    std::fprintf(stderr, "zentavo-barewindow: %s%s\n", what, SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    int width = 450;
    int height = 800;
    bool redrawing = false;
    bool software = false;
    bool rendererChosen = false;
    double seconds = 0;
    bool sized = false;
    bool understood = true;
    for (int i = 1; i < argc && understood; ++i) {
        if (std::strcmp(argv[i], "--redraw") == 0 && i + 1 < argc) {
            redrawing = true;
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
            rendererChosen = true;
            software = std::strcmp(argv[++i], "software") == 0;
            understood = software || std::strcmp(argv[i], "hardware") == 0;
        } else if (!sized && i + 1 < argc) {
            width = std::atoi(argv[i]);
            height = std::atoi(argv[++i]);
            sized = true;
        } else {
            understood = false;
        }
    }
    if (!understood || width <= 0 || height <= 0 || seconds < 0 || (rendererChosen && !redrawing)) {
        std::fprintf(stderr,
                     "usage: zentavo-barewindow [--redraw SECONDS [--renderer software|hardware]] "
                     "[WIDTH HEIGHT]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fail("");
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (window == nullptr) {
        fail("");
    }
    if (!redrawing) {
        // Flags 0, as this mode always had, so that its start-up figures stay comparable.
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
        if (renderer == nullptr) {
            fail("");
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        reportFirstFrame();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 0;
    }
    SDL_Renderer* renderer =
        software ? nullptr
                 : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        fail("");
    }
    SDL_Texture* texture = makeWindowTexture(renderer, width, height);
    if (texture == nullptr) {
        fail("the window's texture: ");
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const long long frames = redraw(renderer, texture, seconds);
    const double drawn = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("frames %lld in %.2f s, renderer %s\n", frames, drawn,
                info.name != nullptr ? info.name : "?");
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
