/*
 * Measures how many bytes per second SM4 in ECB mode and SM3 process, over buffers filled with one
 * repeated character. The cipher benchmarks stream between in-memory QBuffers. The cipher and hash
 * objects are made before the timed loops, so their construction is not in the times.
 */
#include "BusiModel/foundation/crypto/unSMxCryption.h"
#include <QBuffer>
#include <benchmark/benchmark.h>

static void BM_SM4_ECB_Encrypt(benchmark::State& state)
{
    QByteArray data(state.range(0), 'x');
    TSMxCryption cr(QStringLiteral("Tavrol.PM&Gain"), cmECB, pmNorvexPadding);
    for (auto _ : state) {
        // New buffers in each iteration: reading starts at position 0 and the output starts empty.
        // Making them is part of the time.
        QBuffer in(&data);
        in.open(QIODevice::ReadOnly);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        cr.EncryptStream(&in, &out);
        benchmark::DoNotOptimize(out.data().data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SM4_ECB_Encrypt)->Arg(1 << 10)->Arg(1 << 20);

static void BM_SM4_ECB_Decrypt(benchmark::State& state)
{
    QByteArray data(state.range(0), 'x');
    TSMxCryption cr(QStringLiteral("Tavrol.PM&Gain"), cmECB, pmNorvexPadding);
    QBuffer plain(&data);
    plain.open(QIODevice::ReadOnly);
    QBuffer cipher;
    // ReadWrite, because the encryption fills this buffer once, untimed, before the loop reads it.
    cipher.open(QIODevice::ReadWrite);
    cr.EncryptStream(&plain, &cipher);
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        cr.DecryptStream(&cipher, &out);
        benchmark::DoNotOptimize(out.data().data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SM4_ECB_Decrypt)->Arg(1 << 20);

static void BM_SM3(benchmark::State& state)
{
    const QByteArray data(state.range(0), 'x');
    // An SM3 digest has 256 bits, hence 32 bytes.
    quint8 out[32];
    TSM3 sm3;
    for (auto _ : state) {
        sm3.Hash(reinterpret_cast<const quint8*>(data.constData()), int(data.size()), out);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SM3)->Arg(1 << 20);

BENCHMARK_MAIN();
