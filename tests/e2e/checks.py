"""A small runner: named checks, each reported as it finishes; the exit status sums them up."""

import traceback

from session import SKIP, log


class Skip(Exception):
    """The remaining checks cannot run here; the reason says why."""


class Checks:
    def __init__(self):
        self.failed = []
        self.passed = []

    def run(self, name, check, *args):
        log(f"--- {name}")
        try:
            check(*args)
        except Skip:
            raise
        except Exception as error:  # a failed check must not stop the others
            self.failed.append(name)
            log(f"FAIL {name}: {error}")
            traceback.print_exc()
            return False
        self.passed.append(name)
        log(f"ok   {name}")
        return True

    def status(self):
        log(f"{len(self.passed)} passed, {len(self.failed)} failed" +
            (": " + ", ".join(self.failed) if self.failed else ""))
        return 1 if self.failed else 0


def skipped(reason):
    log(f"SKIP: {reason}")
    return SKIP
