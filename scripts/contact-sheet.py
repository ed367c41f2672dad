#!/usr/bin/python3
"""contact-sheet.py DIR OUT.png: the PNGs of DIR, in name order, as one labelled grid."""
import pathlib
import sys

from PIL import Image, ImageDraw, ImageFont

COLUMNS = 7
THUMB = (216, 384)  # a fifth of the 1080 x 1920 screen
CAPTION = 28
FONT = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"


def main(folder: str, out: str) -> None:
    pictures = sorted(pathlib.Path(folder).glob("*.png"))
    rows = (len(pictures) + COLUMNS - 1) // COLUMNS
    cell = (THUMB[0] + 8, THUMB[1] + CAPTION + 8)
    sheet = Image.new("RGB", (cell[0] * COLUMNS, cell[1] * rows), (40, 30, 26))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 18)
    for i, path in enumerate(pictures):
        x, y = cell[0] * (i % COLUMNS) + 4, cell[1] * (i // COLUMNS) + 4
        with Image.open(path) as picture:
            sheet.paste(picture.convert("RGB").resize(THUMB), (x, y))
        draw.text((x + 4, y + THUMB[1] + 4), path.stem, fill=(255, 240, 220), font=font)
    sheet.save(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
