"""Prints a benchmark run (Google Benchmark JSON) as one table of figure, median and target."""
import json
import sys


def main(results_path, targets_path):
    with open(results_path) as f:
        run = json.load(f)
    with open(targets_path) as f:
        targets = json.load(f)
    rows = []
    for b in run["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"]
        unit = b.get("time_unit", "ns")
        value = f'{b["real_time"]:.3g} {unit}'
        standard = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                    "threads", "aggregate_name", "aggregate_unit", "iterations", "real_time", "cpu_time",
                    "time_unit", "repetition_index", "label", "error_occurred", "error_message"}
        for counter, amount in b.items():
            if counter not in standard and isinstance(amount, (int, float)):
                value += f", {counter} {amount:.3g}"
        if b.get("error_occurred"):
            value = "not run: " + b.get("error_message", "")
        # The longest target name that the run's name starts with ("X/real_time" is X).
        keys = [k for k in targets if name == k or name.startswith(k + "/")]
        rows.append((name, value, targets[max(keys, key=len)] if keys else "—"))
    ctx = run["context"]
    print(f'machine: {ctx.get("num_cpus")} cores, {ctx.get("mhz_per_cpu")} MHz, build {ctx.get("library_build_type")}')
    width = max([len(r[0]) for r in rows] + [6])
    vwidth = max([len(r[1]) for r in rows] + [15])
    print(f'{"figure":<{width}}  {"measured median":<{vwidth}}  target')
    for name, value, target in rows:
        print(f"{name:<{width}}  {value:<{vwidth}}  {target}")


if __name__ == "__main__":
    main(*sys.argv[1:3])
