#!/usr/bin/env python3
"""The scenario runner's own rules, without a display: waits for the environment (X server, window manager, input
tools, browser) stretch with the machine's load and keep stretching while the load rises; waits for the program
keep their fixed times."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ventorix_scenario as runner  # noqa: E402


class FakeTime:
    """A clock that moves only when the runner sleeps, and a load that follows a table of (from second, load)."""

    def __init__(self, loads):
        self.now = 0.0
        self.loads = loads

    def clock(self):
        return self.now

    def sleep(self, seconds):
        self.now += seconds

    def load(self):
        return [load for since, load in self.loads if since <= self.now][-1]


class EnvironmentWaits(unittest.TestCase):
    def test_the_time_allowed_follows_the_load_per_processor(self):
        cases = [  # base, runner's factor, load per processor, seconds allowed
            (60, 1, 0.0, 60), (60, 1, 0.9, 60), (60, 1, 1.0, 60), (60, 1, 2.5, 150), (60, 1, 7.0, 420),
            (60, 3, 0.5, 180), (60, 3, 2.0, 360), (240, 1, 4.0, 960)]
        for base, scale, load, allowed in cases:
            with self.subTest(base=base, scale=scale, load=load):
                self.assertAlmostEqual(runner.environment_timeout(base, scale, load), allowed)

    def wait(self, loads, ready_at, base=60):
        fake = FakeTime(loads)
        return fake, runner.wait_for_environment(lambda: fake.now >= ready_at and "ready", base, "the window manager",
                                                 clock=fake.clock, sleep=fake.sleep, load=fake.load)

    def test_a_window_manager_slow_under_load_is_waited_for(self):
        # Five tasks per processor: a window manager ready after 100 s (far beyond a fixed 30 s) is awaited.
        fake, result = self.wait([(0, 5.0)], ready_at=100)
        self.assertEqual(result, "ready")
        self.assertAlmostEqual(fake.now, 100, delta=0.3)

    def test_the_wait_stretches_when_the_load_rises_while_waiting(self):
        fake, result = self.wait([(0, 0.5), (40, 4.0)], ready_at=200)
        self.assertEqual(result, "ready")

    def test_on_an_idle_machine_the_wait_ends_after_its_base_time(self):
        with self.assertRaises(runner.ScenarioFailure) as failure:
            self.wait([(0, 0.2)], ready_at=1000)
        self.assertIn("the window manager", str(failure.exception))
        self.assertIn("60 s", str(failure.exception))

    def test_a_falling_load_does_not_shorten_a_wait_begun_under_load(self):
        fake, result = self.wait([(0, 3.0), (10, 0.1)], ready_at=170)
        self.assertEqual(result, "ready")

    def test_the_load_is_read_from_the_machine(self):
        self.assertGreaterEqual(runner.machine_load(), 0.0)
        self.assertGreaterEqual(runner.environment_timeout(60), 60)


if __name__ == "__main__":
    unittest.main()
