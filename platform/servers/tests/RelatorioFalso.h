// A stand-in report object for the tests of the report server's transport,
// used in-process and by the small test server program. What it does
// depends on cCodigoRelatorio:
//   1  sets iNumeroLivro, iDataInicial and bsArquivo, notes a written file, S_OK
//   2  throws
//   3  waits (up to 5 s) until another call of code 3 is under way too:
//      S_OK when both met, E_FAIL otherwise
//   4  ends its process at once (a server that dies mid-call)
//   5  sets lNumeroFim to 99 and fails with E_FAIL
//   6  0x000405E0 (unknown entry), 7  1 (nothing to print)
//   other: S_OK, record untouched
//
//   ClasseRelatorioFalso classe;  // counts objects alive in RelatorioFalso::vivos
#pragma once

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "com/FabricaClasses.h"
#include "com/ObjetoCom.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_Relatorio.h"
#include "win32/ArquivosGerados.h"

class RelatorioFalso final : public ObjetoCom<RelatorioFalso, IQVZR_Relatorio> {
 public:
  inline static std::atomic<LONG> vivos{0};
  inline static std::atomic<LONG> esperando{0};

  RelatorioFalso() { ++vivos; }
  static const IID& IidInterface() { return IID_IQVZR_Relatorio; }

  HRESULT GeraRelatorio(REG_VEDROLPS* pedido) override
  {
    switch (pedido->cCodigoRelatorio) {
      case 1:
        pedido->iNumeroLivro = 7;
        pedido->iDataInicial = DataCompacta(1, 3, 2026);
        pedido->bsArquivo.Guarda(SysAllocString(u"relatório.txt"));
        RegistraArquivoGerado("C:\\Relatorios\\relatório.txt");
        return S_OK;
      case 2:
        throw std::runtime_error("falha do relatório");
      case 3:
        return EsperaOutraChamada() ? S_OK : E_FAIL;
      case 4:
        std::_Exit(3);
      case 5:
        pedido->lNumeroFim = 99;
        return E_FAIL;
      case 6:
        return 0x405E0;
      case 7:
        return 1;
      default:
        return S_OK;
    }
  }

 private:
  friend class ObjetoCom<RelatorioFalso, IQVZR_Relatorio>;
  ~RelatorioFalso() { --vivos; }

  static bool EsperaOutraChamada()
  {
    ++esperando;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (esperando < 2 && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return esperando >= 2;
  }
};

inline HRESULT CriaRelatorioFalso(IUnknown* externo, REFIID iid, void** objeto)
{
  *objeto = nullptr;
  if (externo != nullptr)
    return CLASS_E_NOAGGREGATION;
  auto* novo = new RelatorioFalso;
  const HRESULT resultado = novo->QueryInterface(iid, objeto);
  novo->Release();
  return resultado;
}
