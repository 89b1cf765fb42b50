/*
 * Builds each sound from oscillator voices and noise on a Track. The file-local Render functions
 * place voices at times in seconds, shape the whole mix, set its level and turn it into a named
 * clip. The public getters each keep one rendered clip in a function-local static, so rendering
 * happens at the first call and later calls reuse the result. Recipes lists those getters by name
 * and baked file, and running an entry goes through the same statics.
 */
#include "game/art/game_sounds.h"

#include <vector>

#include "engine/audio/synth_track.h"

namespace game {

using engine::AudioClip;
namespace synth = engine::synth;

namespace {

using synth::Envelope;
using synth::NoteHz;
using synth::Track;
using synth::Voice;
using synth::Wave;

// Sets the five fields that each voice here needs; callers change pitch glide, vibrato, duty or
// filter on the returned voice before adding it to a track.
Voice Tone(Wave wave, double hz, double seconds, float volume, Envelope envelope) {
  Voice v;
  v.wave = wave;
  v.hz = hz;
  v.seconds = seconds;
  v.volume = volume;
  v.envelope = envelope;
  return v;
}

// A bell: a sine with a quieter octave, ringing out.
void Bell(Track& t, double at, double midi, float volume, double ring) {
  // All three layers share this envelope, scaled from `ring`, but differ in length: a ring of 0.6
  // gives 0.6 s for the base, 0.3 s for the octave and 0.18 s for the triangle, so the tone starts
  // bright and ends as a plain sine.
  const Envelope env{0.002, ring * 0.6, 0, ring * 0.3};
  t.Add(at, Tone(Wave::Sine, NoteHz(midi), ring, volume, env));
  t.Add(at, Tone(Wave::Sine, NoteHz(midi + 12), ring * 0.5, volume * 0.3, env));
  t.Add(at, Tone(Wave::Triangle, NoteHz(midi), ring * 0.3, volume * 0.25, env));
}

// Times are in beats, not seconds, so the tables are independent of tempo; the loops multiply by
// seconds per beat when they place a note.
struct Note {
  double beat, beats;  // start and length within the bar
  int midi;
};

// The melody voice of both loops: a soft pulse with a little vibrato.
void Lead(Track& t, double at, double seconds, int midi, float volume) {
  Voice v = Tone(Wave::Pulse, NoteHz(midi), seconds, volume, {0.005, 0.12, 0.55, 0.06});
  v.duty = 0.25;
  v.vibratoHz = 5.5;
  v.vibratoCents = 12;
  v.lowPassHz = 5000;
  t.Add(at, v);
}

AudioClip RenderClick() {
  Track t(0.08);
  Voice tap = Tone(Wave::Sine, 1500, 0.01, 0.8f, {0.001, 0.02, 0, 0.03});
  tap.hzEnd = 900;
  t.Add(0, tap);
  t.Add(0, Tone(Wave::Triangle, 700, 0.005, 0.4f, {0.001, 0.015, 0, 0.02}));
  t.NoiseBurst(0, 0.015, 6000, 2000, 0.25f);
  t.FadeOut(0.01);
  t.Normalize(0.7f);
  return t.ToClip("click");
}

AudioClip RenderDrill() {
  Track t(0.12, false, AudioClip::kDefaultSampleRate, 7);
  const Envelope env{0.015, 0.1, 0.8, 0.03};
  Voice grind = Tone(Wave::Saw, 82, 0.09, 0.5f, env);
  grind.hzEnd = 76;
  grind.vibratoHz = 30;
  grind.vibratoCents = 40;
  grind.lowPassHz = 1200;
  t.Add(0, grind);
  // 164 Hz is an octave above the 82 Hz at which the grind starts.
  Voice body = Tone(Wave::Square, 164, 0.09, 0.2f, env);
  body.lowPassHz = 900;
  t.Add(0, body);
  t.NoiseBurst(0, 0.12, 2500, 1200, 0.5f);
  t.FadeOut(0.03);
  // Retriggered about 50 times a second, several copies overlap: each stays quiet.
  t.Normalize(0.16f);
  return t.ToClip("drill");
}

AudioClip RenderReward() {
  Track t(1.2);
  const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  // The starts are 0, 0.07, 0.14 and 0.21 s while each bell rings for 0.6 s, so the four notes
  // pile up into a chord.
  for (int i = 0; i < 4; ++i) Bell(t, i * 0.07, notes[i], 0.5f, 0.6);
  Bell(t, 0.32, 100, 0.2f, 0.3);  // a sparkle on top
  Bell(t, 0.38, 103, 0.15f, 0.3);
  t.Echo(0.09, 0.3f, 0.3f);
  t.FadeOut(0.2);
  t.Normalize(0.75f);
  return t.ToClip("reward");
}

AudioClip RenderPoint() {
  Track t(0.14);
  const Envelope env{0.002, 0.08, 0.5, 0.03};
  Voice first = Tone(Wave::Pulse, NoteHz(83), 0.04, 0.5f, env);  // B5
  first.lowPassHz = 6000;
  // Copied after the filter is set, so both notes share wave, volume, envelope and filter. The
  // second is added at 0.04 s, exactly the first one's length.
  Voice second = first;
  second.hz = NoteHz(88);  // E6
  second.seconds = 0.06;
  t.Add(0, first);
  t.Add(0.04, second);
  t.FadeOut(0.02);
  t.Normalize(0.55f);
  return t.ToClip("point");
}

AudioClip RenderExplode() {
  Track t(1.3, false, AudioClip::kDefaultSampleRate, 11);
  t.NoiseBurst(0, 1.2, 4000, 120, 0.9f);
  Voice thump = Tone(Wave::Sine, 110, 0.35, 0.9f, {0.002, 0.3, 0, 0.15});
  thump.hzEnd = 35;
  t.Add(0, thump);
  // Uneven gaps keep the crackles from sounding like a rhythm.
  const double crackles[] = {0.06, 0.13, 0.19, 0.3, 0.42};
  for (double at : crackles) t.NoiseBurst(at, 0.05, 7000, 3000, 0.3f);
  t.Echo(0.11, 0.25f, 0.2f);
  t.FadeOut(0.15);
  t.Normalize(0.85f);
  return t.ToClip("explode");
}

AudioClip RenderGameOver() {
  Track t(2.0);
  const Envelope env{0.01, 0.2, 0.7, 0.08};
  const int notes[] = {67, 66, 65};  // G4 F#4 F4, then a long E4
  // Notes start every 0.3 s and last 0.26 s, which leaves a short gap between them; the long last
  // note follows on the same grid at 0.9 s. A triangle an octave lower doubles each one.
  for (int i = 0; i < 3; ++i) {
    Voice v = Tone(Wave::Square, NoteHz(notes[i]), 0.26, 0.35f, env);
    v.lowPassHz = 2500;
    t.Add(i * 0.3, v);
    t.Add(i * 0.3, Tone(Wave::Triangle, NoteHz(notes[i] - 12), 0.26, 0.4f, env));
  }
  Voice last = Tone(Wave::Square, NoteHz(64), 0.95, 0.35f, {0.01, 0.3, 0.7, 0.3});
  last.hzEnd = NoteHz(62.5);
  last.vibratoHz = 6;
  last.vibratoCents = 40;
  last.lowPassHz = 2500;
  t.Add(0.9, last);
  // The copy keeps the length, envelope and vibrato. Its pitch also drops by 1.5 semitones (52 to
  // 50.5, against 64 to 62.5), so the two voices stay an octave apart through the slide.
  Voice lastLow = last;
  lastLow.wave = Wave::Triangle;
  lastLow.hz = NoteHz(52);
  lastLow.hzEnd = NoteHz(50.5);
  lastLow.volume = 0.4f;
  lastLow.lowPassHz = 0;
  t.Add(0.9, lastLow);
  t.Echo(0.15, 0.25f, 0.25f);
  t.FadeOut(0.3);
  t.Normalize(0.75f);
  return t.ToClip("game over");
}

AudioClip RenderTing() {
  Track t(0.5);
  // The partials are at one, two and three times 1760 Hz; the higher ones are quieter and shorter,
  // so the ping mellows as it rings.
  t.Add(0, Tone(Wave::Sine, 1760, 0.4, 0.6f, {0.001, 0.18, 0, 0.1}));
  t.Add(0, Tone(Wave::Sine, 3520, 0.15, 0.2f, {0.001, 0.08, 0, 0.05}));
  t.Add(0, Tone(Wave::Sine, 5280, 0.08, 0.08f, {0.001, 0.04, 0, 0.03}));
  t.FadeOut(0.05);
  t.Normalize(0.6f);
  return t.ToClip("ting");
}

AudioClip RenderMenuMusic() {
  // Half a second per beat, so 8 bars of 4 beats fill 16 s, which is kMenuMusicLength. A change of
  // tempo or bar count needs that constant changed too.
  const double spb = 60.0 / 120.0;  // seconds per beat
  Track t(GameSounds::kMenuMusicLength, true, AudioClip::kDefaultSampleRate, 21);
  // Bars: C G Am F C G F G.
  const int roots[8] = {48, 43, 45, 41, 48, 43, 41, 43};
  // Indexed by bar like `roots` and `melody`, so changing a chord means changing the same row in
  // all three.
  const int triads[8][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60},
                            {60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}};
  const std::vector<Note> melody[8] = {
      {{0, 1, 76}, {1, 0.5, 79}, {1.5, 0.5, 76}, {2, 1, 72}, {3, 0.5, 74}, {3.5, 0.5, 76}},
      {{0, 1.5, 74}, {1.5, 0.5, 71}, {2, 1, 67}, {3, 0.5, 71}, {3.5, 0.5, 74}},
      {{0, 1, 72}, {1, 0.5, 76}, {1.5, 1, 81}, {2.5, 0.5, 79}, {3, 1, 76}},
      {{0, 1, 77}, {1, 0.5, 76}, {1.5, 0.5, 74}, {2, 1, 72}, {3, 1, 69}},
      {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 1, 84}, {2, 0.5, 83}, {2.5, 0.5, 81}, {3, 1, 79}},
      {{0, 1, 74}, {1, 1, 79}, {2, 0.5, 83}, {2.5, 0.5, 81}, {3, 1, 79}},
      {{0, 1, 81}, {1, 0.5, 79}, {1.5, 0.5, 77}, {2, 1, 76}, {3, 1, 74}},
      {{0, 0.5, 74}, {0.5, 0.5, 76}, {1, 0.5, 74}, {1.5, 0.5, 71}, {2, 1, 67}},
  };
  for (int bar = 0; bar < 8; ++bar) {
    const double at = bar * 4 * spb;
    // Semitones above the bar's root, one per half beat: the first bar plays 48, 60, 48, 60, 48,
    // 60, 55, 60, the 55 being the fifth.
    const int bassPattern[8] = {0, 12, 0, 12, 0, 12, 7, 12};
    for (int e = 0; e < 8; ++e) {
      t.Add(at + e * spb / 2, Tone(Wave::Triangle, NoteHz(roots[bar] + bassPattern[e]), 0.2, 0.45f,
                                   {0.004, 0.15, 0.6, 0.04}));
    }
    for (int beat = 0; beat < 4; ++beat) {
      for (int n : triads[bar]) {
        Voice stab = Tone(Wave::Square, NoteHz(n), 0.12, 0.08f, {0.004, 0.08, 0.4, 0.05});
        stab.lowPassHz = 1800;
        // The half-beat offset puts the chords between the kicks and snares, at 0.25, 0.75, 1.25
        // and 1.75 s of each bar.
        t.Add(at + (beat + 0.5) * spb, stab);
      }
    }
    // Sounding for 0.9 of the written length separates repeated and adjacent notes: one beat lasts
    // 0.45 s.
    for (const Note& n : melody[bar]) Lead(t, at + n.beat * spb, n.beats * spb * 0.9, n.midi, 0.3f);
    t.Kick(at, 0.8f);
    t.Kick(at + 2 * spb, 0.8f);
    if (bar % 2 == 1) t.Kick(at + 2.5 * spb, 0.6f);
    t.Snare(at + spb, 0.45f);
    t.Snare(at + 3 * spb, 0.45f);
    for (int e = 0; e < 8; ++e) t.HiHat(at + e * spb / 2, e % 2 ? 0.16f : 0.09f);
    if (bar % 2 == 1) t.HiHat(at + 3.5 * spb, 0.14f, true);
  }
  t.Echo(spb * 0.75, 0.25f, 0.18f);
  t.LowPass(9000);  // takes the fizz off the noise drums
  // Comes last because the echo and the filter both change the level. Unlike the effects, neither
  // loop fades out, since its end has to run on into its start.
  t.Normalize(0.7f);
  return t.ToClip("menu music");
}

AudioClip RenderGameMusic() {
  // About 0.429 s per beat; 32 beats make the roughly 13.7 s of kGameMusicLength, which has the
  // same tempo written into it.
  const double spb = 60.0 / 140.0;
  Track t(GameSounds::kGameMusicLength, true, AudioClip::kDefaultSampleRate, 33);
  // Bars: Am F C G Am F G E.
  const int roots[8] = {45, 41, 48, 43, 45, 41, 43, 40};
  // The first four bars take their lead from `arps` and `tails`, the last four from `melody`;
  // `roots` covers all eight.
  const int arps[4][4] = {{69, 72, 76, 81}, {65, 69, 72, 77}, {72, 76, 79, 84}, {67, 71, 74, 79}};
  const std::vector<Note> tails[4] = {
      {{2, 1, 76}, {3, 0.5, 74}, {3.5, 0.5, 72}},
      {{2, 1, 72}, {3, 0.5, 69}, {3.5, 0.5, 72}},
      {{2, 1, 79}, {3, 0.5, 76}, {3.5, 0.5, 79}},
      {{2, 0.5, 74}, {2.5, 0.5, 76}, {3, 0.5, 77}, {3.5, 0.5, 79}},
  };
  const std::vector<Note> melody[4] = {
      {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 76}, {3, 0.5, 72}, {3.5, 0.5, 76}},
      {{0, 1.5, 77}, {1.5, 0.5, 76}, {2, 1, 72}, {3, 1, 69}},
      {{0, 1, 79}, {1, 0.5, 81}, {1.5, 0.5, 83}, {2, 1, 86}, {3, 1, 83}},
      {{0, 1, 80}, {1, 1, 83}, {2, 0.5, 76}, {2.5, 0.5, 80}, {3, 0.5, 83}, {3.5, 0.5, 80}},
  };
  for (int bar = 0; bar < 8; ++bar) {
    const double at = bar * 4 * spb;
    const int bassPattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int e = 0; e < 8; ++e) {
      Voice bass = Tone(Wave::Pulse, NoteHz(roots[bar] + bassPattern[e]), 0.16, 0.4f,
                        {0.003, 0.1, 0.5, 0.03});
      bass.duty = 0.5;
      bass.lowPassHz = 900;
      t.Add(at + e * spb / 2, bass);
    }
    if (bar < 4) {
      // Eight quarter-beat steps run the four-note arpeggio twice and fill beats 0 and 1. The
      // entries in `tails` therefore start at beat 2 or later, or they would sound over it.
      for (int k = 0; k < 8; ++k)
        Lead(t, at + k * spb / 4, spb / 4 * 0.85, arps[bar][k % 4], 0.22f);
      for (const Note& n : tails[bar])
        Lead(t, at + n.beat * spb, n.beats * spb * 0.9, n.midi, 0.26f);
    } else {
      // `melody` has only four rows, so bars 4 to 7 map to rows 0 to 3.
      for (const Note& n : melody[bar - 4])
        Lead(t, at + n.beat * spb, n.beats * spb * 0.9, n.midi, 0.28f);
    }
    for (int beat = 0; beat < 4; ++beat) t.Kick(at + beat * spb, 0.75f);
    t.Snare(at + spb, 0.5f);
    t.Snare(at + 3 * spb, 0.5f);
    // Sixteen hats a bar, the even steps louder, against eight in the menu loop, where the
    // off-beats are the louder ones.
    for (int s = 0; s < 16; ++s) t.HiHat(at + s * spb / 4, s % 2 ? 0.05f : 0.11f);
    if (bar % 4 == 0) t.HiHat(at, 0.2f, true);
  }
  t.Echo(spb * 0.5, 0.2f, 0.15f);
  t.LowPass(9000);
  t.Normalize(0.7f);
  return t.ToClip("game music");
}

}  // namespace

// The static is initialised once even if threads race to the first call; the others wait for it.
// The getters below work the same way.
AudioClip GameSounds::Click() {
  static const AudioClip clip = RenderClick();
  return clip;
}

AudioClip GameSounds::Drill() {
  static const AudioClip clip = RenderDrill();
  return clip;
}

AudioClip GameSounds::Reward() {
  static const AudioClip clip = RenderReward();
  return clip;
}

AudioClip GameSounds::Point() {
  static const AudioClip clip = RenderPoint();
  return clip;
}

AudioClip GameSounds::Explode() {
  static const AudioClip clip = RenderExplode();
  return clip;
}

AudioClip GameSounds::GameOver() {
  static const AudioClip clip = RenderGameOver();
  return clip;
}

AudioClip GameSounds::Ting() {
  static const AudioClip clip = RenderTing();
  return clip;
}

// The first call renders all 16 s on the calling thread, so it costs far more than later ones.
AudioClip GameSounds::MenuMusic() {
  static const AudioClip clip = RenderMenuMusic();
  return clip;
}

AudioClip GameSounds::GameMusic() {
  static const AudioClip clip = RenderGameMusic();
  return clip;
}

// Holds pointers to the getters, so building the table renders nothing; a clip is made when its
// `make` is first called. Each name repeats the string that the matching Render function gives to
// ToClip, so the two must be changed together.
const std::vector<GameSounds::Recipe>& GameSounds::Recipes() {
  static const std::vector<Recipe> recipes = {
      {"click", "click.wav", &Click},
      {"drill", "drill.wav", &Drill},
      {"reward", "reward.wav", &Reward},
      {"point", "point.wav", &Point},
      {"explode", "explode.wav", &Explode},
      {"game over", "game_over.wav", &GameOver},
      {"ting", "ting.wav", &Ting},
      {"menu music", "menu_music.wav", &MenuMusic},
      {"game music", "game_music.wav", &GameMusic},
  };
  return recipes;
}

}  // namespace game
