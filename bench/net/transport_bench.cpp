// Decode and dispatch of a stream of inbound frames through Transport, read from a buffer, with
// the log written as the client writes it (every frame's "receive header" line to stderr, here a
// file, and to the capture). Side by side in the same run: the bare protobuf parse of the same
// bodies, and the bound: that parse plus a plain buffered write of the same lines, put together by
// hand, to the same file. Goal: at most 1.5 times the bound, and no heap allocation per frame.
// Heap use is counted for all three.

#include "frame/EventManager.h"
#include "frame/GameTimer.h"
#include "frame/IODefines.h"
#include "net/HeartBeat.h"
#include "net/PacketIds.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "net/Wire.h"
#include "platform/Log.h"

#include "auth.pb.h"
#include "player.pb.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<std::size_t> g_allocs{0};
std::atomic<std::size_t> g_bytes{0};

}  // namespace

// The counting allocator pairs malloc with free; GCC cannot see that through operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(n, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kFrames = 100000;

struct Stream {
    std::string bytes;
    std::vector<std::pair<std::uint16_t, std::string>> bodies;
};

const Stream& stream() {
    static const Stream s = [] {
        Stream s;
        for (int i = 0; i < kFrames; ++i) {
            std::uint16_t type;
            std::string body;
            switch (i % 4) {
            case 0: {
                DseHeartbeat m;
                m.set_time(1767225600 + i);
                type = ID_DseHeartbeat;
                body = m.SerializeAsString();
                break;
            }
            case 1: {
                DseSellProp m;
                m.set_id(i);
                m.set_count(3);
                m.set_res(0);
                type = ID_DseSellProp;
                body = m.SerializeAsString();
                break;
            }
            case 2: {
                DseUserData m;
                m.set_name("Captain Ardent");
                m.set_level(12);
                m.set_gold("125000");
                m.set_oil(1800);
                m.set_cash(680);
                m.set_viplevel(3);
                m.set_camp(1);
                for (int k = 0; k < 4; ++k) m.add_firstrechargelist(k);
                type = ID_DseUserData;
                body = m.SerializeAsString();
                break;
            }
            default: {
                DseNewDay m;
                m.set_res(true);
                m.set_time(i);
                type = ID_DseNewDay;
                body = m.SerializeAsString();
                break;
            }
            }
            s.bytes += Wire::serverFrame(type, body, static_cast<std::uint16_t>(i));
            s.bodies.emplace_back(type, std::move(body));
        }
        return s;
    }();
    return s;
}

// A connected socket whose inbound bytes come from the stream, 64 KiB per read.
class BufferSocket : public TransportSocket {
public:
    static inline std::size_t pos = 0;
    bool connect(const std::string&, int) override { return true; }
    platform::Socket::State checkConnect() override { return platform::Socket::State::Connected; }
    platform::Socket::SendResult send(std::string_view b) override { return {true, b.size(), {}}; }
    std::size_t pendingSend() const override { return 0; }
    bool flush() override { return true; }
    platform::Socket::ReceiveResult receive(std::string& out) override {
        const std::string& all = stream().bytes;
        const std::size_t n = std::min<std::size_t>(65536, all.size() - pos);
        out.append(all, pos, n);
        pos += n;
        return {true, false, n, {}};
    }
    void close() override {}
};

std::uint64_t g_dispatched = 0;

// The log file stands in for the client's stderr; the bound writes into the same file.
const std::string& logFile() {
    static const std::string f =
        (std::filesystem::temp_directory_path() / fmt::format("velmora-transport-bench-{}.log", ::getpid())).string();
    return f;
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    std::fflush(stderr);
    const int fd = ::open(logFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
    std::atexit([] { std::remove(logFile().c_str()); });
    GameTimer::load();
    EventManager::load();
    IODefines::load();
    IODefines::values().uid = "10001";
    Transport::load();
    HeartBeat::load();
    Transport::setSocketFactory([] { return std::make_unique<BufferSocket>(); });
    static std::unique_ptr<Transport> t = std::make_unique<Transport>(ProtocolMgr::create(), "127.0.0.1", 1);
    for (std::uint16_t id : {ID_DseHeartbeat, ID_DseSellProp, ID_DseUserData, ID_DseNewDay})
        Transport::RegisterHandler(id, [](google::protobuf::Message&) { ++g_dispatched; });
    Transport::Connect();
    Transport::step();  // connected: header and auth line out, first bytes read
    while (BufferSocket::pos < stream().bytes.size() || Transport::bufferedBytes() > 0) Transport::step();
    platform::Log::flush();
}

using Clock = std::chrono::steady_clock;

// The whole stream through the client: a step reads 64 KiB, and the log is handed to stderr
// after each step, as the end of a frame does.
double dispatchStream(std::size_t& allocs, std::size_t& bytes) {
    BufferSocket::pos = 0;
    const std::size_t a0 = g_allocs, b0 = g_bytes;
    const auto t0 = Clock::now();
    while (BufferSocket::pos < stream().bytes.size() || Transport::bufferedBytes() > 0) {
        Transport::step();
        platform::Log::flush();
    }
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    allocs += g_allocs - a0;
    bytes += g_bytes - b0;
    return s;
}

// The bare parse: each body parsed into its prototype.
double parseStream(std::size_t& allocs, std::size_t& bytes) {
    PkgMap& map = *ProtocolMgr::GetPkgMap();
    const std::size_t a0 = g_allocs, b0 = g_bytes;
    const auto t0 = Clock::now();
    for (const auto& [type, body] : stream().bodies) {
        google::protobuf::Message* m = map.GetPkgByType(type);
        benchmark::DoNotOptimize(m->ParseFromArray(body.data(), static_cast<int>(body.size())));
    }
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    allocs += g_allocs - a0;
    bytes += g_bytes - b0;
    return s;
}

char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// The bound: what the path cannot do without. Each body parsed into its prototype and the same
// line put together by hand (text copied, numbers written with to_chars) and written to a
// buffered file.
double boundStream(std::FILE* out, std::size_t& allocs, std::size_t& bytes) {
    PkgMap& map = *ProtocolMgr::GetPkgMap();
    char line[256];
    char* const end = line + sizeof line;
    std::uint16_t index = 0;
    const std::size_t a0 = g_allocs, b0 = g_bytes;
    const auto t0 = Clock::now();
    for (const auto& [type, body] : stream().bodies) {
        google::protobuf::Message* m = map.GetPkgByType(type);
        const std::string& name = m->GetDescriptor()->name();  // short: the line fits
        char* at = put(line, "receive header: length: ");
        at = std::to_chars(at, end, body.size() + 4).ptr;
        at = put(at, ", type: ");
        at = put(at, name);
        at = put(at, ", index: ");
        at = std::to_chars(at, end, index++).ptr;
        *at++ = '\n';
        std::fwrite(line, 1, static_cast<std::size_t>(at - line), out);
        benchmark::DoNotOptimize(m->ParseFromArray(body.data(), static_cast<int>(body.size())));
    }
    std::fflush(out);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    allocs += g_allocs - a0;
    bytes += g_bytes - b0;
    return s;
}

void BM_DispatchWithLogAgainstBound(benchmark::State& state) {
    setUp();
    std::FILE* out = std::fopen(logFile().c_str(), "a");
    std::vector<char> buffer(64 * 1024);
    std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
    double path = 0, parse = 0, bound = 0;
    std::size_t allocs = 0, bytes = 0, parseAllocs = 0, parseBytes = 0, boundAllocs = 0, boundBytes = 0;
    for (auto _ : state) {
        // All append: emptied, the file does not grow from run to run.
        if (::ftruncate(STDERR_FILENO, 0) != 0) state.SkipWithError("cannot empty the log file");
        const std::uint64_t before = g_dispatched;
        const double p = dispatchStream(allocs, bytes);
        if (g_dispatched - before != kFrames) state.SkipWithError("frames lost");
        parse += parseStream(parseAllocs, parseBytes);
        bound += boundStream(out, boundAllocs, boundBytes);
        path += p;
        state.SetIterationTime(p);
    }
    std::fclose(out);
    const double n = static_cast<double>(state.iterations());
    const double frames = n * kFrames;
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = static_cast<double>(allocs) / frames;
    state.counters["heapB/frame"] = static_cast<double>(bytes) / frames;
    state.counters["parse_ms"] = parse * 1000 / n;
    state.counters["parse_allocs/frame"] = static_cast<double>(parseAllocs) / frames;
    state.counters["bound_ms"] = bound * 1000 / n;
    state.counters["bound_allocs/frame"] = static_cast<double>(boundAllocs) / frames;
    state.counters["ratio_bare_parse"] = parse > 0 ? path / parse : 0;
    state.counters["ratio"] = bound > 0 ? path / bound : 0;
    state.counters["goal_ratio"] = 1.5;
}
BENCHMARK(BM_DispatchWithLogAgainstBound)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

void BM_BareParse(benchmark::State& state) {
    setUp();
    PkgMap& map = *ProtocolMgr::GetPkgMap();
    std::size_t allocs = 0, bytes = 0;
    for (auto _ : state) {
        const std::size_t a0 = g_allocs, b0 = g_bytes;
        for (const auto& [type, body] : stream().bodies) {
            google::protobuf::Message* m = map.GetPkgByType(type);
            benchmark::DoNotOptimize(m->ParseFromArray(body.data(), static_cast<int>(body.size())));
        }
        allocs += g_allocs - a0;
        bytes += g_bytes - b0;
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = static_cast<double>(allocs) / frames;
    state.counters["heapB/frame"] = static_cast<double>(bytes) / frames;
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
