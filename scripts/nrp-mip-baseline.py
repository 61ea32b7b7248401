#!/usr/bin/python3
"""Off-the-shelf MIP baseline for the Curtois & Qu staff-scheduling instances.

Builds the textbook integer model of Curtois & Qu (2014) for one instance and solves it with
CBC (Debian package coinor-cbc) within a wall-clock limit, so that the auto-fill engine has a
figure to beat on the same instances in the same time.

Usage:
    /usr/bin/python3 scripts/nrp-mip-baseline.py INSTANCE [--seconds 60] [--threads 2]
        [--out SOLUTION] [--log CBC_LOG]

Prints "penalty P" (best integer solution, or "none"), "bound B" (CBC's best bound),
"first-solution-seconds T" and "first-solution-penalty" (as CBC reports them, or "none"),
"status S" (optimal, time-limit, infeasible or unknown) and "seconds W" (wall clock of the
CBC run). The solution goes to SOLUTION (default: INSTANCE's stem + ".mip.txt" in the current
folder) in the form "vkt-nrp INSTANCE --evaluate SOLUTION" reads: per employee a TAB-separated
line with the ID, then per day the shift ID or "-". Exit status 1 when no solution was found.

Not part of the tests: install coinor-cbc by hand (apt-get install coinor-cbc).
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
from collections import defaultdict

WEEKEND_DAYS = (5, 6)  # Saturday and Sunday: every instance starts on a Monday


# ---- instance ---------------------------------------------------------------------------

def read_sections(path):
    sections = defaultdict(list)
    current = None
    with open(path, encoding="ascii") as file:
        for raw in file:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("SECTION_"):
                current = line
                continue
            sections[current].append(line)
    return sections


def read_instance(path):
    sections = read_sections(path)
    horizon = int(sections["SECTION_HORIZON"][0])
    shifts, minutes, cannot_follow = [], {}, {}
    for line in sections["SECTION_SHIFTS"]:
        fields = line.split(",")
        shifts.append(fields[0])
        minutes[fields[0]] = int(fields[1])
        cannot_follow[fields[0]] = [s for s in fields[2].split("|") if s] if len(fields) > 2 else []
    staff = []
    for line in sections["SECTION_STAFF"]:
        fields = line.split(",")
        max_shifts = {}
        for part in filter(None, fields[1].split("|")):
            shift, most = part.split("=")
            max_shifts[shift] = int(most)
        staff.append({
            "id": fields[0], "max_shifts": max_shifts,
            "max_minutes": int(fields[2]), "min_minutes": int(fields[3]),
            "max_consecutive": int(fields[4]), "min_consecutive": int(fields[5]),
            "min_days_off": int(fields[6]), "max_weekends": int(fields[7]),
        })
    days_off = defaultdict(list)
    for line in sections["SECTION_DAYS_OFF"]:
        fields = line.split(",")
        days_off[fields[0]].extend(int(day) for day in fields[1:] if day)

    def requests(name):
        return [(f[0], int(f[1]), f[2], int(f[3]))
                for f in (line.split(",") for line in sections[name])]

    cover = [(int(f[0]), f[1], int(f[2]), int(f[3]), int(f[4]))
             for f in (line.split(",") for line in sections["SECTION_COVER"])]
    return {
        "horizon": horizon, "shifts": shifts, "minutes": minutes,
        "cannot_follow": cannot_follow, "staff": staff, "days_off": days_off,
        "on": requests("SECTION_SHIFT_ON_REQUESTS"),
        "off": requests("SECTION_SHIFT_OFF_REQUESTS"), "cover": cover,
    }


# ---- model, written in CPLEX LP form for CBC ----------------------------------------------

class LpModel:
    def __init__(self):
        self.objective = []
        self.rows = []
        self.binaries = []  # the other variables are continuous, >= 0 by the LP form's default
        self.offset = 0  # constant part of the objective, which the LP form cannot carry

    def add_row(self, name, terms, sense, rhs):
        self.rows.append((name, terms, sense, rhs))

    @staticmethod
    def terms_text(terms):
        parts = []
        for coefficient, variable in terms:
            sign = "-" if coefficient < 0 else "+"
            parts.append(f"{sign} {abs(coefficient)} {variable}")
        # The LP form limits the length of a line (510 characters in CPLEX's definition).
        return "\n   ".join(" ".join(parts[at:at + 8]) for at in range(0, len(parts), 8))

    def write(self, path):
        with open(path, "w", encoding="ascii") as file:
            file.write(f"Minimize\n obj: {self.terms_text(self.objective)}\n")
            file.write("Subject To\n")
            for name, terms, sense, rhs in self.rows:
                file.write(f" {name}: {self.terms_text(terms)} {sense} {rhs}\n")
            file.write("Binaries\n")
            for at in range(0, len(self.binaries), 8):
                file.write(" " + " ".join(self.binaries[at:at + 8]) + "\n")
            file.write("End\n")


def x_name(e, d, s):
    return f"x_{e}_{d}_{s}"


def working(instance, e, d, coefficient=1):
    """The terms of "employee e works on day d", each times coefficient."""
    return [(coefficient, x_name(e, d, s)) for s in range(len(instance["shifts"]))]


def build_model(instance):
    model = LpModel()
    horizon, shifts, staff = instance["horizon"], instance["shifts"], instance["staff"]
    shift_index = {shift: at for at, shift in enumerate(shifts)}
    staff_index = {member["id"]: at for at, member in enumerate(staff)}
    for e in range(len(staff)):
        for d in range(horizon):
            for s in range(len(shifts)):
                model.binaries.append(x_name(e, d, s))

    for e, member in enumerate(staff):
        add_staff_rules(model, instance, e, member, shift_index)
    for member_id, days in instance["days_off"].items():
        e = staff_index[member_id]
        for d in days:
            for s in range(len(shifts)):
                model.add_row(f"dayoff_{e}_{d}_{s}", [(1, x_name(e, d, s))], "=", 0)
    add_requests(model, instance, staff_index, shift_index)
    add_cover(model, instance, shift_index)
    return model


def add_staff_rules(model, instance, e, member, shift_index):
    horizon, shifts = instance["horizon"], instance["shifts"]
    minutes = instance["minutes"]
    for d in range(horizon):
        model.add_row(f"one_{e}_{d}", working(instance, e, d), "<=", 1)
    for shift, followers in instance["cannot_follow"].items():
        s = shift_index[shift]
        for follower in followers:
            t = shift_index[follower]
            for d in range(horizon - 1):
                model.add_row(f"succ_{e}_{d}_{s}_{t}",
                              [(1, x_name(e, d, s)), (1, x_name(e, d + 1, t))], "<=", 1)
    for shift, most in member["max_shifts"].items():
        s = shift_index[shift]
        model.add_row(f"maxshift_{e}_{s}", [(1, x_name(e, d, s)) for d in range(horizon)],
                      "<=", most)
    total = [(minutes[shift], x_name(e, d, s))
             for d in range(horizon) for s, shift in enumerate(shifts)]
    model.add_row(f"maxmin_{e}", total, "<=", member["max_minutes"])
    model.add_row(f"minmin_{e}", total, ">=", member["min_minutes"])
    most = member["max_consecutive"]
    for start in range(horizon - most):
        terms = [term for d in range(start, start + most + 1) for term in working(instance, e, d)]
        model.add_row(f"maxcons_{e}_{start}", terms, "<=", most)
    add_min_runs(model, instance, e, member)
    add_weekends(model, instance, e, member)


# A run of k days framed by the other kind on both sides is too short; runs touching either end
# of the horizon have no frame and are never constrained.
def add_min_runs(model, instance, e, member):
    horizon = instance["horizon"]
    for k in range(1, member["min_consecutive"]):
        for before in range(horizon - k - 1):
            after = before + k + 1
            inside = [term for d in range(before + 1, after) for term in working(instance, e, d)]
            terms = working(instance, e, before, -1) + inside + working(instance, e, after, -1)
            model.add_row(f"minwork_{e}_{k}_{before}", terms, "<=", k - 1)
    for k in range(1, member["min_days_off"]):
        for before in range(horizon - k - 1):
            after = before + k + 1
            inside = [term for d in range(before + 1, after)
                      for term in working(instance, e, d, -1)]
            terms = working(instance, e, before) + inside + working(instance, e, after)
            model.add_row(f"minoff_{e}_{k}_{before}", terms, "<=", 1)


def add_weekends(model, instance, e, member):
    horizon = instance["horizon"]
    weekends = []
    for week in range((horizon + 6) // 7):
        days = [week * 7 + day for day in WEEKEND_DAYS if week * 7 + day < horizon]
        if not days:
            continue
        weekend = f"k_{e}_{week}"
        model.binaries.append(weekend)
        weekends.append(weekend)
        for d in days:
            model.add_row(f"wkend_{e}_{week}_{d}", working(instance, e, d) + [(-1, weekend)],
                          "<=", 0)
    if weekends:
        model.add_row(f"maxwkend_{e}", [(1, weekend) for weekend in weekends], "<=",
                      member["max_weekends"])


def add_requests(model, instance, staff_index, shift_index):
    for member_id, d, shift, weight in instance["on"]:
        # weight * (1 - x): the constant goes to the offset
        model.offset += weight
        model.objective.append((-weight, x_name(staff_index[member_id], d, shift_index[shift])))
    for member_id, d, shift, weight in instance["off"]:
        model.objective.append((weight, x_name(staff_index[member_id], d, shift_index[shift])))


def add_cover(model, instance, shift_index):
    staff_count = len(instance["staff"])
    for d, shift, requirement, under_weight, over_weight in instance["cover"]:
        s = shift_index[shift]
        under, over = f"under_{d}_{s}", f"over_{d}_{s}"
        model.objective += [(under_weight, under), (over_weight, over)]
        terms = [(1, x_name(e, d, s)) for e in range(staff_count)] + [(1, under), (-1, over)]
        model.add_row(f"cover_{d}_{s}", terms, "=", requirement)


# ---- CBC ----------------------------------------------------------------------------------

FIRST_SOLUTION = re.compile(r"Integer solution of (\S+) found.*\(([\d.]+) seconds\)")
OBJECTIVE = re.compile(r"^Objective value:\s+(\S+)", re.M)
LOWER_BOUND = re.compile(r"^Lower bound:\s+(\S+)", re.M)


def run_cbc(lp_path, solution_path, seconds, threads):
    command = ["cbc", lp_path, "timeMode", "elapsed", "sec", str(seconds),
               "threads", str(threads), "solve", "solu", solution_path]
    started = time.monotonic()
    log = subprocess.run(command, capture_output=True, text=True, check=False).stdout
    return log, time.monotonic() - started


RESULTS = {"Optimal solution found": "optimal", "Stopped on time limit": "time-limit",
           "Problem proven infeasible": "infeasible"}


def status_of(log):
    # An infeasible LP relaxation ends CBC before it prints any "Result" line.
    if re.search(r"^Problem is infeasible", log, re.M):
        return "infeasible"
    result = re.search(r"^Result - (.*?)\s*$", log, re.M)
    return RESULTS.get(result.group(1), "unknown") if result else "unknown"


def read_cbc_solution(path, instance):
    horizon = instance["horizon"]
    days = [["-"] * horizon for _ in instance["staff"]]
    with open(path, encoding="ascii") as file:
        next(file)  # status line
        for line in file:
            fields = line.split()
            if len(fields) < 3 or not fields[1].startswith("x_"):
                continue
            if float(fields[2]) > 0.5:
                e, d, s = map(int, fields[1][2:].split("_"))
                days[e][d] = instance["shifts"][s]
    return days


def write_solution(path, instance, days):
    with open(path, "w", encoding="ascii") as file:
        for member, row in zip(instance["staff"], days):
            file.write("\t".join([member["id"]] + row) + "\n")


def number_text(value):
    return str(int(round(value))) if abs(value - round(value)) < 1e-6 else f"{value:.2f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("instance")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--out")
    parser.add_argument("--log")
    arguments = parser.parse_args()
    out = arguments.out or os.path.splitext(os.path.basename(arguments.instance))[0] + ".mip.txt"

    instance = read_instance(arguments.instance)
    model = build_model(instance)
    with tempfile.TemporaryDirectory(prefix="nrp-mip-") as work:
        lp_path = os.path.join(work, "model.lp")
        cbc_solution = os.path.join(work, "model.sol")
        model.write(lp_path)
        log, wall = run_cbc(lp_path, cbc_solution, arguments.seconds, arguments.threads)
        if arguments.log:
            with open(arguments.log, "w", encoding="utf-8") as file:
                file.write(log)
        status = status_of(log)
        first = FIRST_SOLUTION.search(log)
        objective = OBJECTIVE.search(log)
        found = first is not None and "No feasible solution found" not in log
        bound = LOWER_BOUND.search(log) or (objective if status == "optimal" else None)
        if found:
            write_solution(out, instance, read_cbc_solution(cbc_solution, instance))
    offset = model.offset
    print("penalty", number_text(float(objective.group(1)) + offset) if found else "none")
    print("bound", number_text(float(bound.group(1)) + offset) if bound else "none")
    print("first-solution-seconds", first.group(2) if found else "none")
    print("first-solution-penalty",
          number_text(float(first.group(1)) + offset) if found else "none")
    print("status", status)
    print(f"seconds {wall:.1f}")
    if found:
        print("solution", out)
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main())
