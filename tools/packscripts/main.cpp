// packscripts: packs Lua scripts for the client's script host.
//
//   packscripts [--key KEY --sign SIGN] --out ARCHIVE.zip --root DIR [FILE.lua...]
//       writes a zip whose entries are the files' paths relative to DIR (every .lua file under
//       DIR when no file is named), each encrypted with KEY and marked with SIGN when a key is
//       given; the host loads each entry "a/b/c.lua" as the module "a.b.c".
//   packscripts --key KEY --sign SIGN --encrypt-file IN OUT
//       encrypts one script.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ScriptPacker.h"

namespace fs = std::filesystem;

namespace {

// An empty string means that the option was not given; main and the functions it calls test for
// that instead of keeping separate flags.
struct Options {
    std::string key;
    std::string sign;
    std::string out;
    std::string root;
    std::string encryptIn;
    std::string encryptOut;
    std::vector<std::string> files;
};

// Returns 2 so that callers can pass it on as the exit status for a wrong command line; failures
// while working with files give 1.
int usage(const char* problem) {
    std::fprintf(stderr,
                 "packscripts: %s\n"
                 "usage: packscripts [--key KEY --sign SIGN] --out ARCHIVE.zip --root DIR [FILE.lua...]\n"
                 "       packscripts --key KEY --sign SIGN --encrypt-file IN OUT\n",
                 problem);
    return 2;
}

// Returns nothing and sets problem at the first bad argument. When an option is repeated, its last
// value counts, while file names add up.
std::optional<Options> parse(int argc, char** argv, std::string* problem) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Takes the following argument as the value and moves the loop's own index past it, so the
        // value is not read again as an option or a file.
        auto next = [&](std::string* into) {
            if (i + 1 >= argc) {
                *problem = argument + " needs a value";
                return false;
            }
            *into = argv[++i];
            return true;
        };
        bool ok = true;
        if (argument == "--key") {
            ok = next(&options.key);
        } else if (argument == "--sign") {
            ok = next(&options.sign);
        } else if (argument == "--out") {
            ok = next(&options.out);
        } else if (argument == "--root") {
            ok = next(&options.root);
        } else if (argument == "--encrypt-file") {
            // Takes two arguments, IN and then OUT; the && keeps that order and stops if the first
            // is missing.
            ok = next(&options.encryptIn) && next(&options.encryptOut);
        } else if (argument.starts_with("--")) {
            *problem = "unknown option " + argument;
            ok = false;
        } else {
            options.files.push_back(argument);
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    return options;
}

// Returns nothing only when the file cannot be opened; an empty file gives an empty vector.
std::optional<std::vector<unsigned char>> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Stream-buffer iterators copy every byte, whereas formatted reading would skip white space.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // This also covers a file that could not be opened, since writing to a failed stream leaves it
    // failed.
    return bool(out);
}

int encryptFile(const Options& options) {
    const packscripts::ScriptPacker packer(options.key, options.sign);
    // main lets a command line through that has neither key nor sign. Without this check, pack
    // would return the script unchanged and OUT would hold plain text.
    if (!packer.encrypts()) {
        return usage("--encrypt-file needs --key and --sign");
    }
    const auto script = readFile(options.encryptIn);
    if (!script) {
        std::fprintf(stderr, "packscripts: cannot read %s\n", options.encryptIn.c_str());
        return 1;
    }
    if (!writeFile(options.encryptOut, packer.pack(*script))) {
        std::fprintf(stderr, "packscripts: cannot write %s\n", options.encryptOut.c_str());
        return 1;
    }
    return 0;
}

int packArchive(const Options& options) {
    std::error_code error;
    // Both the root and the named files are made canonical because the later comparison works on
    // the path text alone, where a link or ".." would mislead it.
    const fs::path root = fs::weakly_canonical(options.root, error);
    if (error || !fs::is_directory(root)) {
        std::fprintf(stderr, "packscripts: %s is not a folder\n", options.root.c_str());
        return 1;
    }

    std::vector<fs::path> files;
    if (options.files.empty()) {
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            // The .lua filter applies only to this search; files named on the command line are
            // taken whatever their extension.
            if (item.is_regular_file() && item.path().extension() == ".lua") {
                files.push_back(item.path());
            }
        }
    } else {
        for (const std::string& file : options.files) {
            // A relative name is resolved against the current directory, not against --root.
            files.push_back(fs::weakly_canonical(file));
        }
    }

    // All scripts are read before the archive is opened, so an unreadable file or one outside the
    // root ends the run without touching the output.
    std::vector<packscripts::ArchiveEntry> entries;
    for (const fs::path& file : files) {
        const fs::path relative = file.lexically_relative(root);
        // With root /w/src, /w/src/a/b.lua becomes a/b.lua and is accepted, while /w/x.lua becomes
        // ../x.lua and is refused. The path is empty when no relative form exists.
        if (relative.empty() || *relative.begin() == "..") {
            std::fprintf(stderr, "packscripts: %s is not under %s\n", file.c_str(), root.c_str());
            return 1;
        }
        auto bytes = readFile(file);
        if (!bytes) {
            std::fprintf(stderr, "packscripts: cannot read %s\n", file.c_str());
            return 1;
        }
        // generic_string writes '/' on every platform, as the entry names require.
        entries.push_back({relative.generic_string(), std::move(*bytes)});
    }
    // The same files give the same archive, whatever order they were listed or found in.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });

    const packscripts::ScriptPacker packer(options.key, options.sign);
    std::string problem;
    if (!packer.writeArchive(options.out, entries, &problem)) {
        std::fprintf(stderr, "packscripts: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string problem;
    const std::optional<Options> options = parse(argc, argv, &problem);
    if (!options) {
        return usage(problem.c_str());
    }
    // True when exactly one of the two is given. With neither, the scripts are packed unencrypted.
    if (options->key.empty() != options->sign.empty()) {
        return usage("--key and --sign go together");
    }
    // Encrypting a single file takes precedence: --out, --root and any listed files are then
    // ignored.
    if (!options->encryptIn.empty()) {
        return encryptFile(*options);
    }
    if (options->out.empty() || options->root.empty()) {
        return usage("--out and --root are needed");
    }
    return packArchive(*options);
}
