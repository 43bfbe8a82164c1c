#pragma once
// The one record of shared numbers that every entity of every screen reads and writes.
// It lives for the whole process and is never saved; fields are reset piecemeal by the
// creation handlers that own them. Every field is 0 at program start.

namespace velkoran {

// name, type: the single list the struct, the dump and the tests are built from.
#define VELKORAN_GAME_STATE_FIELDS(X) \
    X(vidas, int)                     \
    X(vely, double)                   \
    X(velx, double)                   \
    X(pausa, int)                     \
    X(vivo, int)                      \
    X(ganador, int)                   \
    X(puntos, double)                 \
    X(puntostotales, double)          \
    X(nivel, int)                     \
    X(silencio, int)                  \
    X(silencio2, int)                 \
    X(escudo, int)                    \
    X(boost, int)                     \
    X(laser, int)                     \
    X(contnave, double)               \
    X(dir, int)                       \
    X(usarcaja, int)                  \
    X(credits, int)                   \
    X(htp, int)                       \
    X(in2, int)                       \
    X(c1, int)                        \
    X(c2, int)                        \
    X(c3, int)                        \
    X(c4, int)                        \
    X(c5, int)                        \
    X(izq, int)                       \
    X(der, int)                       \
    X(opizq, int)                     \
    X(opder, int)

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
