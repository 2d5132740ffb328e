// The process-wide play state: whether a level is being played, whether its countdown runs, the
// countdown itself and the distance to the guidance arrow's target. Held in memory only, never
// stored, never reset by a scene load. The fields are class-wide members of MyStaticMannager (a
// scene component whose hooks do nothing); PlayState is the same record under a plain name.
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class MyStaticMannager : public Component {
public:
    static inline bool IsHumanMove = false;
    static inline bool Timmer = false;
    static inline float miliSec = 0;
    static inline float seconds = 0;
    static inline float minutes = 0;
    static inline bool GameStart = false;
    static inline float MyDistance = 0;

    // Back to the values of process start (a fresh process, for tests and headless runs).
    static void RestoreStartValues();

    static void Reflect(TypeBuilder<MyStaticMannager>&) {}
};

using PlayState = MyStaticMannager;

}  // namespace deepreef
