// A scripted terminal for console tests: keys are queued as bytes, output is recorded.
#pragma once
