#!/usr/bin/env python3
"""Writes the small asset tree of the game and scenery tests: flat one-colour pictures (the
headless backend only reads their size) and short animation data files."""
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.abspath(__file__))


def png(path, w, h):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\x00" + b"\x80\x80\x80" * w for _ in range(h))
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    write(path, data)


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def timeline(name, frames, layers, w=320, h=320):
    """layers: (layer name, x, y, picture or None for a costume-less sub-container)."""
    lines = [f"anim=timeline(name={name},width={w},height={h},framerate=24)"]
    for n, (lname, x, y, pic) in enumerate(layers):
        lines.append(f"l{n}=layer(name={lname})")
        lines.append(f"l{n}.frame(i=1,d={frames},x={x},y={y},o={pic})")
    for n in range(len(layers)):
        lines.append(f"anim.add(layer=l{n})")
    lines.append("return anim")
    return "\n".join(lines) + "\n"


def background(base, frames, specials=(), extra=()):
    name = base[len("anim_"):]
    layers = list(extra) + [(f"layer_{s}_special", 100, 100, f"{s}.png") for s in specials]
    layers.append(("layer_scenery", 0, 0, "scenery.png"))
    write(base + ".data", timeline(name, frames, layers))
    write(base + "_1.data", timeline(name + "_1", 4, [("layer_sky", 0, 0, "sky.png")]))
    write(base + "_2.data", timeline(name + "_2", 4, [("layer_ground", 0, 0, "ground.png")]))
    for s in specials:
        write(f"anim_{name}_{s}_special_impl.data",
              timeline(f"{name}_{s}_special_impl", 6, [("layer_act", 0, 0, f"{s}.png")], 40, 40))


for pic, w, h in [("scenery", 320, 320), ("sky", 320, 320), ("ground", 320, 320),
                  ("wolf", 40, 40), ("dog", 40, 40), ("reindeer", 40, 40), ("boat", 40, 40),
                  ("post", 20, 60), ("light", 30, 60), ("title", 300, 140)]:
    png(f"animpic/{pic}.png", w, h)

background("anim_background_01", 12, extra=[("layer_light", 200, 100, "light.png")])
background("anim_background_03", 50, specials=["wolf"])
background("anim_background_08", 24, specials=["dog"])
background("anim_background_christmas_01", 40, specials=["reindeer"])
# The pier: its post is a sub-container so that its picture is drawn through it.
write("anim_background_05.data",
      "anim=timeline(name=background_05,width=320,height=320,framerate=24)\n"
      "post_sprite=layer(name=post_sprite)\n"
      "post_sprite.frame(i=1,d=8,x=0,y=0,o=post.png)\n"
      "lpost=layer(name=layer_static_background_2)\n"
      "lpost.frame(i=1,d=8,x=250,y=200,o=post_sprite)\n"
      "lboat=layer(name=layer_boat_special)\n"
      "lboat.frame(i=1,d=8,x=100,y=100,o=boat.png)\n"
      "lscene=layer(name=layer_scenery)\n"
      "lscene.frame(i=1,d=8,x=0,y=0,o=scenery.png)\n"
      "anim.add(layer=lpost)\nanim.add(layer=lboat)\nanim.add(layer=lscene)\nreturn anim\n")
write("anim_background_05_boat_special_impl.data",
      timeline("background_05_boat_special_impl", 6, [("layer_act", 0, 0, "boat.png")], 40, 40))
# A background whose special animation file is missing, one whose file yields nothing.
background("anim_background_09", 30, specials=["bird"])
os.remove(os.path.join(ROOT, "anim_background_09_bird_special_impl.data"))
png("animpic/bird.png", 40, 40)
write("anim_background_broken.data", "this is not an animation\n")

# The start screen.
for lang in ["en", "zh"]:
    write(f"anim_splash_page_{lang}.data",
          timeline(f"splash_page_{lang}", 8, [("layer_title", 10, 40, "title.png")], 320, 480))
    write(f"anim_splash_page_transition_{lang}.data",
          timeline(f"splash_page_transition_{lang}", 6, [("layer_title", 10, 40, "title.png")],
                   320, 480))
for pic, w, h in [("splash_screen_background", 320, 480), ("splash_screen_version", 100, 18),
                  ("splash_screen_light", 300, 300), ("splash_play", 64, 48),
                  ("splash_play_on", 64, 48), ("buttons_bkg", 320, 167), ("menu_blink", 80, 50)]:
    png(f"uipic/{pic}.png", w, h)
for base, w in [("splash_new", 130), ("splash_resume", 130), ("splash_help", 72)]:
    for lang in ["en", "zh"]:
        png(f"uipic/{base}_{lang}.png", w, 48)
        png(f"uipic/{base}_on_{lang}.png", w, 48)
for name in ["msg", "pic", "inf", "set", "aud", "aud2"]:
    png(f"uipic/menu_{name}.png", 60, 40)
    png(f"uipic/menu_{name}_on.png", 60, 40)
for lang in ["en", "zh"]:
    png(f"uipic/win_game_{lang}.png", 300, 400)
    png(f"uipic/win_share_{lang}.png", 120, 40)
    png(f"uipic/background_unlocked_{lang}.png", 280, 200)
    png(f"intro/{lang}/start.png", 280, 260)
    for page in range(1, 4):
        png(f"intro/{lang}/intro{page}.png", 300, 250)
png("html/im/ok.png", 80, 40)

# Sounds: the headless mixer only needs the files to exist.
for sound in ["click.wav", "camera.wav", "win_game.wav", "background_unlocked.wav",
              "soundtrack.mp3"]:
    write(sound, b"RIFF")
