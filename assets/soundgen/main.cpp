// SPDX-License-Identifier: GPL-3.0-or-later
// kvizarion-soundgen: synthesises every cue of the game into WAV files.
//   kvizarion-soundgen <folder> <name.wav>...
// The names are the build's list; the generator refuses to run when that list
// and its own cues disagree, so no cue is silently missing or left over.
#include "cue_recipes.h"

#include <cstdio>
#include <set>
#include <string>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kvizarion-soundgen <folder> <name.wav>...\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::set<std::string> asked;
    for (int i = 2; i < argc; ++i)
        asked.insert(argv[i]);
    std::set<std::string> known;
    for (const CueInfo &info : Cues)
        known.insert(std::string(info.Name) + ".wav");
    if (asked != known) {
        for (const std::string &name : known) {
            if (!asked.count(name))
                std::fprintf(stderr, "kvizarion-soundgen: %s is missing from the build's list\n", name.c_str());
        }
        for (const std::string &name : asked) {
            if (!known.count(name))
                std::fprintf(stderr, "kvizarion-soundgen: no cue makes %s\n", name.c_str());
        }
        return 1;
    }
    for (const CueInfo &info : Cues) {
        SoundKit::Samples samples;
        std::string why;
        if (!CueRecipes::Finish(info.Id, samples, why)) {
            std::fprintf(stderr, "kvizarion-soundgen: %s\n", why.c_str());
            return 1;
        }
        const std::string path = folder + "/" + std::string(info.Name) + ".wav";
        if (!SoundKit::WriteWav(path, samples, CueSampleRate)) {
            std::fprintf(stderr, "kvizarion-soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
