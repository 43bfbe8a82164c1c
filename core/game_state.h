#pragma once
// The one record of shared numbers that every entity of every screen reads and writes.
// It lives for the whole process and is never saved; fields are reset piecemeal by the
// creation handlers that own them. Every field is 0 at program start.

namespace velkoran {

// name, type: the single list the struct, the dump and the tests are built from. Flags hold 0
// or 1.
#define VELKORAN_GAME_STATE_FIELDS(X)                                                            \
    X(vidas, int)            /* lives left */                                                    \
    X(vely, double)          /* scroll speed, px per frame */                                    \
    X(velx, double)          /* lane-change speed, px per frame */                               \
    X(pausa, int)            /* flag: the run is paused */                                       \
    X(vivo, int)             /* flag: the ship is alive */                                       \
    X(ganador, int)          /* flag: the finish line has been reached */                        \
    X(puntos, double)        /* this run's points, distance points excluded */                   \
    X(puntostotales, double) /* banked points, plus this run's once the finish is reached */     \
    X(nivel, int)            /* the chosen level, 1 to 20 */                                     \
    X(silencio, int)         /* flag: the music is muted */                                      \
    X(silencio2, int)        /* flag: the sound effects are muted */                             \
    X(escudo, int)           /* flag: a shield is on its way (its pickup on screen) or active */ \
    X(boost, int)            /* flag: the same for a boost */                                    \
    X(laser, int)            /* flag: the same for a laser */                                    \
    X(contnave, double)      /* seconds since the run started or the ship was last hit */        \
    X(dir, int)              /* lane pair the current large shooting star chose, 1 to 3 */       \
    X(usarcaja, int)         /* box kind to open: 1 Random, 2 Ship, 3 Blaster, 4 Button */       \
    X(credits, int)          /* flag: the credits panel is open */                               \
    X(htp, int)              /* flag: the how-to-play panel is open */                           \
    X(in2, int)              /* flag: a level poster is open */                                  \
    X(c1, int)               /* flag: the poster shows the page's first level */                 \
    X(c2, int)               /* ... its second (at most one of c1 to c5 is 1) */                 \
    X(c3, int)               /* ... its third */                                                 \
    X(c4, int)               /* ... its fourth */                                                \
    X(c5, int)               /* ... its fifth */                                                 \
    X(izq, int)              /* handle of the flight's left touch region (the Left key) */       \
    X(der, int)              /* handle of the flight's right touch region (the Right key) */     \
    X(opizq, int)            /* handle of the options' left touch region (the Q key) */          \
    X(opder, int)            /* handle of the options' right touch region (the E key) */

struct GameState {
#define VELKORAN_DECLARE_FIELD(name, type) type name = 0;
    VELKORAN_GAME_STATE_FIELDS(VELKORAN_DECLARE_FIELD)
#undef VELKORAN_DECLARE_FIELD

    // Calls f(name, value) for every field, in declaration order, values as doubles.
    template <typename F>
    void for_each_field(F&& f) const {
#define VELKORAN_VISIT_FIELD(name, type) f(#name, static_cast<double>(name));
        VELKORAN_GAME_STATE_FIELDS(VELKORAN_VISIT_FIELD)
#undef VELKORAN_VISIT_FIELD
    }
};

}  // namespace velkoran
