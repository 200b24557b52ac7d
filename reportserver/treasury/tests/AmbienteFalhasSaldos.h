// The failures the bank-balance reports answer alike, and the check each
// report runs over them with its own: every failure answered with its code,
// never an empty report answered as a success, and no file left behind.
//
//   class MeuTeste : public AmbienteFalhasSaldos {};
//   ConfereFalhas({16, u"saldos.txt", u"../saldos.txt", executa},
//                 {{"leiaute ilegível", prepara, ERRO_ARQUIVO_LEIAUTE}});
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brastiel/GravaRelatorio.h"
#include "reportserver/treasury/tests/AmbienteSaldos.h"

struct CasoFalhaSaldos {
  const char* caso;
  std::function<void(PedidoSaldos&)> prepara;
  HRESULT esperado;
};

class AmbienteFalhasSaldos : public AmbienteSaldos {
 protected:
  struct ChamadaRelatorio {
    BYTE codigo;
    std::u16string arquivo;
    std::u16string comPasta;  // the file name with a folder the report refuses
    std::function<HRESULT(PedidoSaldos&)> executa;
    std::function<void(PedidoSaldos&)> antes = {};  // before each case
    std::function<void()> depois = {};             // after each case
  };

  // The shared cases (a file name with a folder, no reports folder, the
  // treasury server failing to count the entries), then the report's own,
  // each on a fresh request: its code answered, and neither the report's
  // file nor the one with a folder written.
  void ConfereFalhas(const ChamadaRelatorio& relatorio, const std::vector<CasoFalhaSaldos>& proprios = {})
  {
    std::vector<CasoFalhaSaldos> casos = {
        {"nome de arquivo com pasta",
         [&](PedidoSaldos& p) {
           p.reg.bsArquivo.Libera();
           p.reg.bsArquivo.Guarda(SysAllocString(relatorio.comPasta.c_str()));
         },
         E_INVALIDARG},
        {"sem pasta de relatórios", [](PedidoSaldos&) { EsquecePastaRelatorios(); }, E_RELATORIOS_SEM_PASTA},
        {"tesouraria falha",
         [](PedidoSaldos&) { Falhas::DoProcesso().FalhaNaChamada(SERVIDOR_TESOURARIA, "BuscaQuantidade", E_FAIL); },
         E_FAIL},
    };
    casos.insert(casos.end(), proprios.begin(), proprios.end());
    const auto estreito = [](const std::u16string& texto) { return std::string(texto.begin(), texto.end()); };
    for (const CasoFalhaSaldos& caso : casos) {
      SCOPED_TRACE(caso.caso);
      EscopoFalhas falhas;
      PedidoSaldos pedido(relatorio.codigo, relatorio.arquivo);
      if (relatorio.antes)
        relatorio.antes(pedido);
      caso.prepara(pedido);
      EXPECT_EQ(relatorio.executa(pedido), caso.esperado);
      EXPECT_FALSE(Gerado(estreito(relatorio.arquivo)));
      EXPECT_FALSE(Gerado(estreito(relatorio.comPasta)));
      if (relatorio.depois)
        relatorio.depois();
      ApontaPastaRelatorios(m_pasta);
    }
  }
};
