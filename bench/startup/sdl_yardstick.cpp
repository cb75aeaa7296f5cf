// The yardstick for the game's start-up: the least an SDL2 game does to show one frame. It opens
// a window and a renderer, a font and the audio device, draws one frame with a line of text,
// and closes everything again. The start-up benchmark times it next to the game.
//
//   sdl_yardstick [--leave-audio-open] [font.ttf]
//
// --leave-audio-open quits as the game does: the audio device is left for the process's end to
// close, which saves the wait for SDL to drain its buffers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  bool leaveAudioOpen = false;
  const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--leave-audio-open") == 0) {
      leaveAudioOpen = true;
    } else {
      fontPath = argv[i];
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "sdl_yardstick: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("yardstick", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  TTF_Font* font = TTF_OpenFont(fontPath, 48);
  const bool audio = Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) == 0;
  if (!renderer || !font) {
    std::fprintf(stderr, "sdl_yardstick: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 124, 179, 66, 255);
  SDL_RenderClear(renderer);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Hitchyard", SDL_Color{250, 250, 250, 255});
  SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, surface);
  const SDL_Rect at{40, 40, surface->w, surface->h};
  SDL_RenderCopy(renderer, text, nullptr, &at);
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(text);
  SDL_FreeSurface(surface);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  if (leaveAudioOpen) {
    if (audio) Mix_HaltChannel(-1);
    return 0;
  }
  if (audio) Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
