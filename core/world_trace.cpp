// The world's observability: the trace events and the state dump.
#include "core/world.h"

namespace velkoran {

void World::set_trace(Trace* t) {
    trace_ = t;
}

JsonObject World::event(std::string_view ev) const {
    JsonObject o;
    o.num("f", static_cast<double>(frame_)).str("ev", ev);
    return o;
}

void World::emit(JsonObject&& obj) {
    if (tracing()) trace_->write(obj.finish());
}

void World::debug(std::string_view message) {
    if (tracing()) emit(std::move(event("debug").str("msg", message)));
}

void World::trace_entity(std::string_view ev, const Entity& e) {
    if (!tracing()) return;
    auto o = event(ev);
    o.str("kind", e.kind()).num("id", e.id).num("x", e.x).num("y", e.y);
    emit(std::move(o));
}

namespace {
class JsonFields final : public FieldSink {
  public:
    JsonObject obj;
    void num(std::string_view name, double v) override { obj.num(name, v); }
    void text(std::string_view name, std::string_view v) override { obj.str(name, v); }
    void list(std::string_view name, const std::vector<double>& v) override {
        std::string s = "[";
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) s += ',';
            json_number(s, v[i]);
        }
        s += ']';
        obj.raw(name, s);
    }
};
}  // namespace

std::string World::dump_json() {
    JsonObject root;
    root.num("frame", static_cast<double>(frame_)).str("screen", screen_);
    JsonObject st;
    state.for_each_field([&](const char* name, double v) { st.num(name, v); });
    root.raw("state", st.finish());
    std::string list = "[";
    bool first = true;
    for (auto& s : slots_) {
        const Entity& e = *s;
        if (e.dead_) continue;
        JsonObject o;
        o.num("id", e.id).str("kind", e.kind()).num("x", e.x).num("y", e.y).num("depth", e.depth);
        o.num("frame", e.sprite.frame).num("alpha", e.sprite.alpha);
        if (auto b = e.bbox()) {
            std::string box = "[";
            json_number(box, b->left);
            box += ',';
            json_number(box, b->top);
            box += ',';
            json_number(box, b->right);
            box += ',';
            json_number(box, b->bottom);
            box += ']';
            o.raw("bbox", box);
        }
        JsonFields f;
        e.fields(f);
        o.raw("fields", f.obj.finish());
        if (!first) list += ',';
        first = false;
        list += o.finish();
    }
    list += ']';
    root.raw("entities", list);
    return root.finish();
}

}  // namespace velkoran
