"""The parts a long end-to-end file runs in side by side: together they run each of its tests
once, whatever the number of parts, and a part that names none is refused."""

import io
import os
import sys
import types
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402


def sample_module():
    """Two classes of tests, the second's names sorting before the first's, and a class
    fixture that counts its starts."""
    module = types.ModuleType("sample")
    module.starts = []

    class Later(unittest.TestCase):
        @classmethod
        def setUpClass(cls):
            module.starts.append(cls.__name__)

        def test_c(self):
            pass

        def test_a(self):
            pass

        def test_b(self):
            pass

    class Earlier(unittest.TestCase):
        def test_e(self):
            pass

        def test_d(self):
            pass

    Later.__module__ = Earlier.__module__ = "sample"
    module.Later, module.Earlier = Later, Earlier
    return module


def ids(suite):
    """The ids of a suite's tests, in the order it runs them."""
    found = []
    for test in suite:
        found += ids(test) if isinstance(test, unittest.TestSuite) else [test.id()]
    return found


class PartsTest(unittest.TestCase):
    def setUp(self):
        self.module = sample_module()
        self.every = sorted(ids(unittest.defaultTestLoader.loadTestsFromModule(self.module)))

    def test_the_parts_together_run_each_test_once_in_name_order(self):
        for n in range(1, len(self.every) + 1):
            with self.subTest(parts=n):
                parts = [ids(harness.part_of(unittest.defaultTestLoader.loadTestsFromModule(
                    self.module), "%d/%d" % (k, n))) for k in range(1, n + 1)]
                self.assertEqual(sorted(sum(parts, [])), self.every)
                for part in parts:
                    self.assertEqual(part, sorted(part))
                sizes = [len(part) for part in parts]
                self.assertLessEqual(max(sizes) - min(sizes), 1)

    def test_a_part_that_is_not_one_or_names_no_test_is_refused(self):
        for part in ["0/2", "3/2", "2", "a/b", "1/0", "6/6"]:
            with self.subTest(part=part):
                with self.assertRaises(ValueError):
                    harness.part_of(unittest.defaultTestLoader.loadTestsFromModule(self.module),
                                    part)

    def test_the_loader_runs_its_part_with_each_class_set_up_once(self):
        harness.PART = "1/2"
        try:
            suite = harness.PartLoader().loadTestsFromModule(self.module)
        finally:
            harness.PART = ""
        self.assertEqual(ids(suite), self.every[0::2])
        result = unittest.TextTestRunner(stream=io.StringIO()).run(suite)
        self.assertTrue(result.wasSuccessful())
        self.assertEqual(result.testsRun, 3)
        self.assertEqual(self.module.starts, ["Later"])


if __name__ == "__main__":
    unittest.main()
