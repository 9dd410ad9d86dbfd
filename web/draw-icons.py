#!/usr/bin/python3
"""Draws the page's home-screen icons, icon-192.png and icon-512.png, from the splash's own art:
its backdrop colour and glow, and the three hero cards fanned out (🗡️ 🐉 🔮 from the colour emoji
face) in the splash's colours. The cards keep inside the middle 80 % of the square, so that a
phone that cuts the icon to a circle or a rounded square ("maskable") keeps them whole.
The numbers are the splash's (scenes/splash/SplashLayout.h, scenes/battle/BattleLayout.h), read from the
sources, so that the icon follows the splash when its look changes.

    draw-icons.py EMOJI_FONT OUTPUT_FOLDER

Uses Pillow (Debian's python3-pil).
"""
import os
import re
import sys

from PIL import Image, ImageDraw, ImageFont

SOURCE_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def colour(header, name, channels=3):
    """A Color constant's first numbers (0..1) as 0..255."""
    text = open(os.path.join(SOURCE_ROOT, header), encoding="utf-8").read()
    found = re.search(r"\b" + name + r"\{([^}]*)\}", text)
    if not found:
        sys.exit(f"draw-icons: {name} not found in {header}")
    numbers = [float(n.rstrip("f")) for n in re.findall(r"-?[\d.]+f?", found.group(1))]
    return tuple(round(c * 255) for c in numbers[:channels])


def number(header, name):
    text = open(os.path.join(SOURCE_ROOT, header), encoding="utf-8").read()
    found = re.search(r"\b" + name + r" = (-?[\d.]+)f?;", text)
    if not found:
        sys.exit(f"draw-icons: {name} not found in {header}")
    return float(found.group(1))


def emoji_picture(font, emoji):
    """The emoji at the face's own size (109), cropped to what it draws."""
    picture = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(picture).text((80, 80), emoji, font=font, embedded_color=True, anchor="mm")
    return picture.crop(picture.getbbox())


def card(size, edge, face, portrait, scale):
    """One fanned card: its edge, its face and the portrait, upright, at `scale` pixels a unit."""
    width, height = round(size[0] * scale), round(size[1] * scale)
    picture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    draw.rounded_rectangle((0, 0, width - 1, height - 1), radius=round(30 * scale), fill=edge)
    inset = round(10 * scale)
    draw.rounded_rectangle((inset, inset, width - 1 - inset, height - 1 - inset), radius=round(24 * scale), fill=face)
    side = round(size[0] * 0.62 * scale)
    shown = portrait.resize((side, side), Image.LANCZOS)
    picture.alpha_composite(shown, ((width - side) // 2, (height - side) // 2))
    return picture


def draw(side, font):
    splash, look = "scenes/splash/SplashLayout.h", "scenes/battle/BattleLayout.h"
    background = colour(splash, "BackgroundColor")
    glow = colour(splash, "GlowColor", 4)
    edge, face = colour(look, "PanelEdgeColor"), colour(look, "PanelColor")
    card_size = (250, 340)
    spread, turn = number(splash, "ArtCardSpread"), number(splash, "ArtCardTurn")
    # The fan is about 2 x spread + a card's diagonal wide; it fills the middle 80 %.
    fan_width = 2 * spread + card_size[0] * 1.25
    scale = 0.8 * side / fan_width

    # Drawn at four times the size, then reduced: smooth edges.
    big = side * 4
    icon = Image.new("RGBA", (big, big), background + (255,))
    glow_layer = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    radius = big * 0.42
    ImageDraw.Draw(glow_layer).ellipse((big / 2 - radius, big / 2 - radius, big / 2 + radius, big / 2 + radius),
                                       fill=glow)
    icon.alpha_composite(glow_layer)
    faces = ["🗡️", "🐉", "🔮"]
    # The middle card is drawn last, on top, and 40 units higher, as on the splash.
    for i in (0, 2, 1):
        offset = i - 1
        picture = card(card_size, edge + (255,), face + (255,), emoji_picture(font, faces[i]), scale * 4)
        picture = picture.rotate(-offset * turn, resample=Image.BICUBIC, expand=True)
        x = big / 2 + offset * spread * scale * 4 - picture.width / 2
        y = big / 2 - (40 * scale * 4 if i == 1 else 0) - picture.height / 2 + 20 * scale * 4
        icon.alpha_composite(picture, (round(x), round(y)))
    return icon.resize((side, side), Image.LANCZOS).convert("RGB")


def main():
    font_file, folder = sys.argv[1], sys.argv[2]
    font = ImageFont.truetype(font_file, 109)
    os.makedirs(folder, exist_ok=True)
    for side in (192, 512):
        path = os.path.join(folder, f"icon-{side}.png")
        # 128 colours are plenty for flat panels and three emoji; a quarter of the bytes.
        draw(side, font).quantize(colors=128, method=Image.MEDIANCUT, dither=Image.FLOYDSTEINBERG).save(path, optimize=True)
        print(f"icon {side} x {side}: {os.path.getsize(path) // 1024} KB")


if __name__ == "__main__":
    main()
