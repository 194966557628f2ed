#!/usr/bin/env python3
"""Writes the game file fuzzer's seed corpus: the template, saved games and damaged variants."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
TEMPLATE = os.path.join(ROOT, "data", "trizel2.ind")

OWNERS = {2: [1, 1, 1, 2, 2, 2], 3: [1, 1, 2, 2, 3, 3], 4: [1, -1, 2, 3, -1, 4], 6: [1, 2, 3, 4, 5, 6]}


def read_template():
    with open(TEMPLATE, "rb") as f:
        lines = f.read().split(b"\r\n")
    assert lines[-1] == b""
    lines = lines[:-1]
    count = int(lines[2])
    holes = [list(map(int, line.split())) for line in lines[6 + count:]]
    assert len(holes) == 121
    return holes


def game_file(holes, current=1, count=2, names=None, state=1, finished=None, winner=0, eol=b"\r\n"):
    if names is None:
        names = [("Joueur %d" % i).encode() for i in range(1, min(max(count, 0), 6) + 1)]
    if finished is None:
        finished = list(range(count + 1, 7))
    out = [b"*Ne pas modifier*", str(current).encode(), str(count).encode()]
    out += names
    out.append(str(state).encode())
    out.append(b"".join(str(v).encode() + b" " for v in [len(finished)] + finished))
    out.append(str(winner).encode())
    out += [b" ".join(str(v).encode() for v in h) for h in holes]
    return eol.join(out) + eol


def moved(holes, moves):
    board = [list(h) for h in holes]
    for a, b in moves:
        board[b - 1][8], board[a - 1][8] = board[a - 1][8], -1
    return board


def first_step(holes, player, count):
    """A step of one of the player's pieces into an empty neighbour, as hole numbers."""
    for n, h in enumerate(holes, 1):
        if h[8] > 0 and OWNERS[count][h[8] - 1] == player:
            for link in h[2:8]:
                if 1 <= link <= 121 and holes[link - 1][8] == -1:
                    return n, link
    raise ValueError("no step")


def seeds():
    holes = read_template()
    with open(TEMPLATE, "rb") as f:
        template = f.read()
    yield "template", template
    for count in (2, 3, 4, 6):
        yield "start_%d" % count, game_file(holes, count=count)
        a, b = first_step(holes, 1, count)
        yield "moved_%d" % count, game_file(moved(holes, [(a, b)]), current=2, count=count)
    yield "finished_3", game_file(holes, current=3, count=3, finished=[2, 4, 5, 6], winner=2)
    yield "finished_6", game_file(holes, current=1, count=6, finished=[2, 5], winner=5)
    yield "nobody_active", game_file(holes, count=2, finished=[1, 2, 3, 4, 5, 6])
    yield "accented_names", game_file(holes, names=[b"Ren\x82 \x85 la plage", b"  lots of blanks  "])
    yield "long_name", game_file(holes, names=[b"N" * 40, b""])
    yield "name_with_ctrl_z", game_file(holes, names=[b"ab\x1acd", b"x"])
    yield "lf_only", game_file(holes, eol=b"\n")
    yield "header_only", b"*Ne pas modifier*\r\n"
    yield "no_header", b"Ne pas modifier\r\n1\r\n2\r\n"
    yield "empty", b""
    whole = game_file(holes)
    for cut in (25, 60, 200, 1500, len(whole) - 3):
        yield "cut_%d" % cut, whole[:cut]
    yield "ctrl_z_in_holes", whole[:900] + b"\x1a" + whole[900:]
    yield "ctrl_z_after_header", whole[:19] + b"\x1a" + whole[19:]
    yield "tabs", whole.replace(b" ", b"\t")
    yield "many_blanks", whole.replace(b" ", b"  \t \x0b ")
    yield "trailing_text", whole.replace(b"\r\n", b" extra words\r\n")
    yield "huge_numbers", game_file(holes, current=99999999999, count=32768, state=-32769, winner=70000)
    yield "negative_values", game_file(holes, current=-1, count=-2, state=-1, finished=[-3, 9], winner=-6)
    yield "count_5", game_file(holes, count=5, finished=[6])
    yield "count_0", game_file(holes, count=0, finished=[1, 2, 3, 4, 5, 6])
    yield "count_7", game_file(holes, count=7, finished=[])
    yield "state_chain", game_file(holes, state=3)
    yield "state_selected", game_file(holes, state=2)
    yield "state_other", game_file(holes, state=9)
    yield "not_a_number", whole.replace(b"\r\n1\r\n2\r\n", b"\r\n1\r\nzwei\r\n", 1)
    yield "sign_alone", whole.replace(b"\r\n0\r\n", b"\r\n-\r\n", 1)
    odd = [list(h) for h in holes]
    odd[0][0], odd[0][1] = 32767, -32768
    odd[1][2:8] = [0, 122, 2, -1, 32767, -32768]
    odd[2][8] = 7
    odd[3][8] = 0
    odd[4][8] = -2
    yield "odd_holes", game_file(odd)
    offscreen = [[h[0] + 700, h[1] - 500] + h[2:] for h in holes]
    yield "offscreen", game_file(offscreen)
    crowded = [list(h) for h in holes]
    for h in crowded:
        h[8] = 1
    yield "one_branch_everywhere", game_file(crowded)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "corpus")
    os.makedirs(out, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(out, name + ".ind"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
