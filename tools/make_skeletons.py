#!/usr/bin/env python3
"""Writes the unit skeletons into content/skeletons/ (format: src/platform/SkeletonData.h).

Every model is put together from its art parts and their rig points (pixel coordinates inside
each picture, y down), converted at 100 pixels per world unit. The root bone carries scale 2:
a unit's model object stands at local scale (+-0.5, 0.5, 1) (facing and the dash write those
values), so the pair shows the art at its authored size.

Bones of a standard character: root > hip (pivot at the feet) > body > neck > head, and
body > hand > weapon; the picture of a bone is drawn centred on it, so each picture bone sits
at its picture's centre and each pivot bone at its rig point. Colour does not pass down the
bone chain, so tints are keyed on every drawn bone.

Animations of every model: idle (loop), idle2, hurt, die, stun. Heroes add "skill" with the
events their skill script registers ("spawn"/"skill1", or "dash"/"attack1"/"move"), and
Viduzozav a closing "skill_end". Non-looping animations end on a pose that can be held.

Run: python3 tools/make_skeletons.py            (all models)
     python3 tools/make_skeletons.py hero_tiko  (only those named)
Output is deterministic: the same run gives the same bytes.
"""
import json
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "skeletons")
PX = 100.0


def r(v):
    return round(v, 4) + 0.0


def centre_from(pin, size):
    """Offset (world units, y up) from a rig point to the picture's centre."""
    return (r((size[0] / 2 - pin[0]) / PX), r((pin[1] - size[1] / 2) / PX))


def point_from_centre(point, size):
    """Offset from a picture's centre to a rig point inside it."""
    return (r((point[0] - size[0] / 2) / PX), r((size[1] / 2 - point[1]) / PX))


def bone(name, parent=None, xy=(0, 0), attachment=None, size=None, order=None, **extra):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    if xy[0]:
        b["x"] = r(xy[0])
    if xy[1]:
        b["y"] = r(xy[1])
    b.update(extra)
    if attachment:
        b["attachment"] = attachment
        b["width"] = r(size[0] / PX)
        b["height"] = r(size[1] / PX)
        b["order"] = order
    return b


# ---- rigs -------------------------------------------------------------------------------------

STD_BODY = dict(size=(52, 50), feet=(26, 49), neck=(26, 5), hand=(45, 27))
STD_HEAD = dict(size=(60, 60), neck=(30, 56))
ORC_BODY = dict(size=(60, 56), feet=(30, 55), neck=(30, 5.6), hand=(52, 30))
ORC_HEAD = dict(size=(64, 64), neck=(32, 56))

# weapon picture -> (size, grip)
WEAPONS = {
    "hero_voruzo_weapon": ((48, 72), (24, 58)),
    "hero_daror_weapon": ((36, 76), (22, 38)),
    "hero_dodid_weapon": ((24, 84), (12, 56)),
    "hero_viduzozav_weapon": ((30, 84), (15, 58)),
    "hero_vazuv_weapon": ((30, 80), (15, 56)),
    "hero_tiko_weapon": ((44, 50), (20, 30)),
    "enemy_goblin_weapon": ((24, 56), (12, 46)),
    "enemy_orc_weapon": ((48, 72), (30, 58)),
    "enemy_orc_chief_weapon": ((52, 76), (26, 64)),
}


def character(prefix, body=STD_BODY, head=STD_HEAD, weapon=True):
    bones = [bone("root", scaleX=2, scaleY=2), bone("hip", "root")]
    bones.append(bone("body", "hip", centre_from(body["feet"], body["size"]), prefix + "_body", body["size"], 1))
    bones.append(bone("neck", "body", point_from_centre(body["neck"], body["size"])))
    bones.append(bone("head", "neck", centre_from(head["neck"], head["size"]), prefix + "_head", head["size"], 2))
    bones.append(bone("hand", "body", point_from_centre(body["hand"], body["size"])))
    parts = ["body", "head"]
    if weapon:
        name = prefix + "_weapon"
        size, grip = WEAPONS[name]
        bones.append(bone("weapon", "hand", centre_from(grip, size), name, size, 3))
        parts.append("weapon")
    return bones, parts


def slime():
    size = (70, 56)
    face = (44, 28)
    bones = [bone("root", scaleX=2, scaleY=2), bone("hip", "root"),
             bone("body", "hip", centre_from((35, 55), size), "enemy_slime_body", size, 1),
             bone("face", "body", point_from_centre((38, 28), size), "enemy_slime_head", face, 2)]
    return bones, ["body", "face"]


# ---- keys -------------------------------------------------------------------------------------

def rot(*keys):
    return [{"time": t, "value": v} for t, v in keys]


def vec(*keys):
    return [{"time": t, "x": x, "y": y} for t, x, y in keys]


def col(*keys):
    out = []
    for k in keys:
        t, rr, g, b = k[:4]
        key = {"time": t, "r": rr, "g": g, "b": b}
        if len(k) > 4:
            key["a"] = k[4]
        out.append(key)
    return out


class Anim:
    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.events = []

    def key(self, bone_name, kind, keys):
        self.bones.setdefault(bone_name, {})[kind] = keys
        return self

    def tint(self, parts, keys):
        for p in parts:
            self.key(p, "color", keys)
        return self

    def event(self, t, name):
        self.events.append({"time": t, "name": name})
        return self

    def json(self):
        a = {"duration": self.duration, "bones": self.bones}
        if self.events:
            a["events"] = self.events
        return a


WHITE = (1, 1, 1)


def flash(t0, t1, t2, rgb):
    return col((t0, *WHITE), (t1, *rgb), (t2, *WHITE))


# ---- animations shared by the standard characters --------------------------------------------

def std_idle(parts, has_hand):
    a = Anim(1.2)
    a.key("hip", "scale", vec((0, 1, 1), (0.6, 1.03, 0.97), (1.2, 1, 1)))
    a.key("neck", "rotate", rot((0, 0), (0.6, 3), (1.2, 0)))
    if has_hand:
        a.key("hand", "rotate", rot((0, 0), (0.6, -4), (1.2, 0)))
    return a


def std_idle2(parts, has_hand):
    a = Anim(1.5)
    a.key("hip", "translate", vec((0, 0, 0), (0.25, 0, 0.06), (0.5, 0, 0), (0.75, 0, 0.06), (1.0, 0, 0)))
    a.key("hip", "scale", vec((0, 1, 1), (0.5, 1.04, 0.96), (0.6, 1, 1), (1.0, 1.04, 0.96), (1.1, 1, 1)))
    a.key("neck", "rotate", rot((0, 0), (0.4, 12), (0.8, -10), (1.2, 0)))
    if has_hand:
        a.key("hand", "rotate", rot((0, 0), (0.5, 25), (1.0, -10), (1.5, 0)))
    return a


def std_hurt(parts, has_hand):
    a = Anim(0.45)
    a.key("hip", "rotate", rot((0, 0), (0.1, 12), (0.45, 0)))
    a.key("hip", "translate", vec((0, 0, 0), (0.1, -0.06, 0), (0.45, 0, 0)))
    a.tint(parts, flash(0, 0.08, 0.45, (1, 0.35, 0.35)))
    return a


def std_die(parts, has_hand):
    a = Anim(0.9)
    a.key("hip", "rotate", rot((0, 0), (0.15, 10), (0.6, 85), (0.9, 85)))
    a.key("hip", "translate", vec((0, 0, 0), (0.15, -0.04, 0.04), (0.6, -0.06, 0), (0.9, -0.06, 0)))
    a.key("neck", "rotate", rot((0, 0), (0.6, 15), (0.9, 15)))
    a.tint(parts, col((0, *WHITE, 1), (0.1, 1, 0.4, 0.4, 1), (0.6, 0.7, 0.7, 0.7, 0.8), (0.9, 0.6, 0.6, 0.6, 0.5)))
    return a


def std_stun(parts, has_hand):
    a = Anim(0.8)
    a.key("neck", "rotate", rot((0, 0), (0.15, -18), (0.35, 14), (0.55, -12), (0.8, -10)))
    a.key("hip", "rotate", rot((0, 0), (0.2, 6), (0.5, -4), (0.8, 3)))
    a.key("hip", "scale", vec((0, 1, 1), (0.8, 1.02, 0.94)))
    if has_hand:
        a.key("hand", "rotate", rot((0, 0), (0.3, -35), (0.8, -40)))
    a.tint(parts, col((0, *WHITE), (0.15, 0.75, 0.75, 1), (0.8, 0.85, 0.85, 0.95)))
    return a


def std_set(parts, has_hand=True):
    return {name: fn(parts, has_hand).json() for name, fn in
            (("idle", std_idle), ("idle2", std_idle2), ("hurt", std_hurt), ("die", std_die), ("stun", std_stun))}


# ---- hero skills ------------------------------------------------------------------------------

def voruzo_skill(parts):
    # Wind the hammer back over the head, leap a little, slam it down in front.
    a = Anim(1.0)
    a.key("hand", "rotate", rot((0, 0), (0.35, 75), (0.5, -95), (0.7, -95), (1.0, 0)))
    a.key("hip", "rotate", rot((0, 0), (0.35, 8), (0.5, -10), (0.7, -10), (1.0, 0)))
    a.key("hip", "scale", vec((0, 1, 1), (0.35, 0.96, 1.06), (0.5, 1.08, 0.9), (0.7, 1.04, 0.96), (1.0, 1, 1)))
    a.key("hip", "translate", vec((0, 0, 0), (0.35, 0, 0.1), (0.5, 0, 0), (1.0, 0, 0)))
    a.event(0.5, "spawn").event(0.55, "skill1")
    return a


def daror_skill(parts):
    # Draw the bow (lean back, the bow bends), loose at 0.45, recoil.
    a = Anim(0.9)
    a.key("hip", "rotate", rot((0, 0), (0.4, 5), (0.45, -6), (0.9, 0)))
    a.key("hand", "rotate", rot((0, 0), (0.4, 0), (0.45, -8), (0.6, 0)))
    a.key("hand", "translate", vec((0, 0, 0), (0.4, -0.03, 0), (0.45, 0.03, 0), (0.6, 0, 0)))
    a.key("weapon", "scale", vec((0, 1, 1), (0.4, 0.8, 1), (0.45, 1.12, 1), (0.6, 1, 1)))
    a.key("neck", "rotate", rot((0, 0), (0.4, -4), (0.9, 0)))
    a.event(0.45, "spawn").event(0.5, "skill1")
    return a


def dodid_skill(parts):
    # Lower the spear and lunge (the script tweens him out in 0.2 s from "dash"), thrust
    # at "attack1", snap back upright at "move".
    a = Anim(1.0)
    a.key("hand", "rotate", rot((0, 0), (0.15, -90), (0.7, -90), (0.8, 0), (1.0, 0)))
    a.key("hand", "translate", vec((0, 0, 0), (0.35, 0, 0), (0.45, 0.15, 0), (0.6, 0, 0)))
    a.key("hip", "rotate", rot((0, 0), (0.15, -15), (0.7, -15), (0.8, 0)))
    a.key("hip", "scale", vec((0, 1, 1), (0.15, 1.08, 0.94), (0.8, 1.08, 0.94), (0.9, 1, 1)))
    a.event(0.15, "dash").event(0.45, "attack1").event(0.8, "move")
    return a


def viduzozav_skill(parts):
    # Raise the staff, it glows, swing it down as the fire leaves.
    a = Anim(0.9)
    a.key("hand", "rotate", rot((0, 0), (0.4, 40), (0.5, -30), (0.9, -30)))
    a.key("hip", "scale", vec((0, 1, 1), (0.4, 0.97, 1.05), (0.5, 1.05, 0.95), (0.9, 1.02, 0.98)))
    a.key("weapon", "color", col((0, *WHITE), (0.4, 1, 0.65, 0.3), (0.9, 1, 0.8, 0.6)))
    a.event(0.45, "spawn").event(0.5, "skill1")
    return a


def viduzozav_skill_end(parts):
    a = Anim(0.5)
    a.key("hand", "rotate", rot((0, -30), (0.5, 0)))
    a.key("hip", "scale", vec((0, 1.02, 0.98), (0.5, 1, 1)))
    a.key("weapon", "color", col((0, 1, 0.8, 0.6), (0.5, *WHITE)))
    return a


def vazuv_skill(parts):
    # Point the staff, it frosts over; the model is hidden from "skill1" until the frost is
    # done, and the last part plays when it shows again.
    a = Anim(1.0)
    a.key("hand", "rotate", rot((0, 0), (0.4, -70), (0.5, -80), (0.8, -80), (1.0, 0)))
    a.key("hip", "rotate", rot((0, 0), (0.4, -6), (0.8, -6), (1.0, 0)))
    a.tint(["weapon"], col((0, *WHITE), (0.4, 0.6, 0.85, 1), (1.0, *WHITE)))
    a.event(0.45, "spawn").event(0.5, "skill1")
    return a


def tiko_skill(parts):
    # Lift the bomb overhead and throw it; hidden from "skill1" while it blows up around him,
    # then pop back in.
    a = Anim(1.1)
    a.key("hand", "translate", vec((0, 0, 0), (0.3, -0.14, 0.42), (0.4, 0.12, 0.3), (0.45, 0.12, 0.3), (0.8, 0, 0)))
    a.key("hand", "rotate", rot((0, 0), (0.3, 30), (0.4, -40), (0.45, -40), (0.8, 0)))
    a.key("hip", "scale", vec((0, 1, 1), (0.3, 0.95, 1.05), (0.4, 1.05, 0.95), (0.45, 0.5, 0.5),
                              (0.65, 1.08, 1.08), (0.8, 1, 1)))
    a.key("weapon", "color", col((0, *WHITE, 1), (0.4, *WHITE, 1), (0.42, *WHITE, 0), (0.85, *WHITE, 0),
                                 (1.0, *WHITE, 1)))
    a.event(0.4, "spawn").event(0.45, "skill1")
    return a


# ---- the slime ---------------------------------------------------------------------------------

def slime_set(parts):
    idle = Anim(1.2)
    idle.key("hip", "scale", vec((0, 1, 1), (0.6, 1.08, 0.92), (1.2, 1, 1)))
    idle.key("face", "translate", vec((0, 0, 0), (0.6, 0, -0.02), (1.2, 0, 0)))

    idle2 = Anim(1.2)
    idle2.key("hip", "scale", vec((0, 1, 1), (0.3, 1.2, 0.8), (0.6, 0.9, 1.15), (0.9, 1.1, 0.9), (1.2, 1, 1)))
    idle2.key("hip", "translate", vec((0, 0, 0), (0.3, 0, 0), (0.6, 0, 0.15), (0.9, 0, 0)))
    idle2.key("face", "translate", vec((0, 0, 0), (0.6, 0.03, 0.02), (1.2, 0, 0)))

    hurt = Anim(0.45)
    hurt.key("hip", "scale", vec((0, 1, 1), (0.1, 1.25, 0.75), (0.25, 0.92, 1.1), (0.45, 1, 1)))
    hurt.key("hip", "translate", vec((0, 0, 0), (0.1, -0.06, 0), (0.45, 0, 0)))
    hurt.tint(parts, flash(0, 0.08, 0.45, (1, 0.35, 0.35)))

    die = Anim(0.9)
    die.key("hip", "scale", vec((0, 1, 1), (0.2, 1.2, 0.8), (0.6, 1.4, 0.2), (0.9, 1.4, 0.15)))
    die.tint(parts, col((0, *WHITE, 1), (0.1, 1, 0.4, 0.4, 1), (0.6, 0.7, 0.7, 0.7, 0.8), (0.9, 0.6, 0.6, 0.6, 0.5)))

    stun = Anim(0.8)
    stun.key("hip", "rotate", rot((0, 0), (0.2, 8), (0.4, -8), (0.6, 5), (0.8, 0)))
    stun.key("hip", "scale", vec((0, 1, 1), (0.8, 1.1, 0.9)))
    stun.tint(parts, col((0, *WHITE), (0.15, 0.75, 0.75, 1), (0.8, 0.85, 0.85, 0.95)))
    return {"idle": idle.json(), "idle2": idle2.json(), "hurt": hurt.json(), "die": die.json(), "stun": stun.json()}


# ---- models -----------------------------------------------------------------------------------

HERO_SKILLS = {
    "voruzo": {"skill": voruzo_skill},
    "daror": {"skill": daror_skill},
    "dodid": {"skill": dodid_skill},
    "viduzozav": {"skill": viduzozav_skill, "skill_end": viduzozav_skill_end},
    "vazuv": {"skill": vazuv_skill},
    "tiko": {"skill": tiko_skill},
}


def hero(name):
    bones, parts = character("hero_" + name)
    anims = std_set(parts)
    for anim_name, fn in HERO_SKILLS[name].items():
        anims[anim_name] = fn(parts).json()
    return {"bones": bones, "skins": {"default": {}}, "animations": anims}


def build_models():
    models = {}
    for name in HERO_SKILLS:
        models["hero_" + name] = lambda name=name: hero(name)

    def goblin():
        bones, parts = character("enemy_goblin")
        # The scout is the same goblin without his dagger.
        return {"bones": bones, "skins": {"default": {}, "scout": {"weapon": ""}}, "animations": std_set(parts)}

    def orc(prefix):
        bones, parts = character(prefix, ORC_BODY, ORC_HEAD)
        return {"bones": bones, "skins": {"default": {}}, "animations": std_set(parts)}

    def slime_model():
        bones, parts = slime()
        return {"bones": bones, "skins": {"default": {}}, "animations": slime_set(parts)}

    def villager(prefix):
        bones, parts = character(prefix, weapon=False)
        return {"bones": bones, "skins": {"default": {}}, "animations": std_set(parts, has_hand=False)}

    models["enemy_slime"] = slime_model
    models["enemy_goblin"] = goblin
    models["enemy_orc"] = lambda: orc("enemy_orc")
    models["enemy_orc_chief"] = lambda: orc("enemy_orc_chief")
    models["villager_farmer"] = lambda: villager("villager_farmer")
    models["villager_girl"] = lambda: villager("villager_girl")
    return models


def dump(model):
    """One bone, key or event per line: diffable, still compact."""
    lines = ["{", '  "bones": [']
    lines.append(",\n".join("    " + json.dumps(b) for b in model["bones"]))
    lines.append("  ],")
    lines.append('  "skins": ' + json.dumps(model["skins"]) + ",")
    lines.append('  "animations": {')
    anims = []
    for name, a in model["animations"].items():
        body = ['    %s: {' % json.dumps(name), '      "duration": %s,' % json.dumps(a["duration"])]
        bone_lines = []
        for bone_name, timelines in a["bones"].items():
            tl = ",\n".join('          %s: %s' % (json.dumps(k), json.dumps(v)) for k, v in timelines.items())
            bone_lines.append('        %s: {\n%s\n        }' % (json.dumps(bone_name), tl))
        body.append('      "bones": {\n' + ",\n".join(bone_lines) + "\n      }" + ("," if "events" in a else ""))
        if "events" in a:
            body.append('      "events": ' + json.dumps(a["events"]))
        body.append("    }")
        anims.append("\n".join(body))
    lines.append(",\n".join(anims))
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main(argv):
    models = build_models()
    names = argv or list(models)
    for n in names:
        if n not in models:
            sys.exit("unknown model %r (known: %s)" % (n, ", ".join(models)))
    os.makedirs(OUT, exist_ok=True)
    for n in names:
        text = dump(models[n]())
        json.loads(text)  # the layout must still be JSON
        with open(os.path.join(OUT, n + ".json"), "w") as f:
            f.write(text)
        print("wrote", os.path.normpath(os.path.join(OUT, n + ".json")))


if __name__ == "__main__":
    main(sys.argv[1:])
