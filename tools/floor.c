/* The floor for tools/benchmark.py: the least a window program can cost. It opens a window of
 * the given size, shows a grey picture at once, then sleeps in SDL_WaitEvent. A key inverts the
 * picture and, with --audio (a device opened at the start and left playing), queues a 50 ms
 * 1000 Hz tone.
 *
 * Usage: floor [--audio] [--fullscreen] WIDTH HEIGHT */
#include <SDL.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  int audio = 0, fullscreen = 0, size[2] = {640, 480}, n = 0;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--audio") == 0) audio = 1;
    else if (strcmp(argv[i], "--fullscreen") == 0) fullscreen = 1;
    else if (n < 2) size[n++] = atoi(argv[i]);
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  /* as the lesson does on X11 */
  if (SDL_Init(SDL_INIT_VIDEO | (audio ? SDL_INIT_AUDIO : 0)) != 0) return 1;
  SDL_AudioDeviceID device = 0;
  static float tone[2400];
  if (audio) {
    SDL_AudioSpec want, have;
    SDL_zero(want);
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 256;
    device = SDL_OpenAudioDevice(NULL, 0, &want, &have, 0);
    for (int i = 0; i < 2400; ++i) tone[i] = ((i * 2000 / have.freq) % 2) ? -0.25f : 0.25f;
    SDL_PauseAudioDevice(device, 0);
  }
  SDL_Window* window = SDL_CreateWindow("FLOOR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size[0], size[1],
                                        SDL_WINDOW_RESIZABLE |
                                            (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!window) return 1;
  Uint8 grey = 0x80;
  for (;;) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface) {
      SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, grey, grey, grey));
      SDL_UpdateWindowSurface(window);
    }
    SDL_Event event;
    if (!SDL_WaitEvent(&event) || event.type == SDL_QUIT) break;
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
      grey ^= 0xFF;
      if (device) SDL_QueueAudio(device, tone, sizeof tone);
    }
  }
  SDL_Quit();
  return 0;
}
