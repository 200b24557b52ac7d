// The fuel section of the travel expenses report: per date, the readings,
// distance, litres, distance and price per litre and value of a fuel account,
// and, on request, each refuelling.
#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "framework/Arredondamento.h"
#include "framework/Conversoes.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/receivables/CRelGastosViagem.h"
#include "win32/Crt.h"

namespace {

constexpr BYTE SEPARADOR = 100;
constexpr double UNIDADES_CY = 10000.0;

CString Numero(LONG valor)
{
  CString texto;
  ConverteParaString(valor, &texto);
  return texto;
}

// A distance per litre; 0 when either is 0.
CString PorLitro(LONG distancia, CY litros)
{
  // The zero test runs before the division, so an entry without litres prints 0.00. The raw CY
  // count is scaled down first: 350 over 40 litres (int64 400000) is 350 / 40.0 = 8.75.
  const double quociente = distancia == 0 || litros.int64 == 0 ? 0.0 : distancia / (litros.int64 / UNIDADES_CY);
  return CString(CrtFormat("%.2f", quociente).c_str());
}

// A price per litre, to the cent; 0 when either is 0.
CString PrecoPorLitro(CY valor, CY litros)
{
  if (valor.int64 == 0 || litros.int64 == 0)
    return FormataValor(CY{});
  return FormataValor(ArredondaCurrency(valor / litros, 2));
}

}  // namespace

// Dates come out in the order their lists were indexed, not sorted. The index holds positions in
// m_abastecimentos, so that vector must not change after IndexaEstruturas.
std::vector<WORD> CRelGastosViagem::PegaDatasAbastecimentos(const Grupo& grupo, WORD conta) const
{
  std::vector<WORD> datas;
  const auto doGrupo = m_abastecimentosPorChave.find(ChaveDoGrupo(grupo));
  if (doGrupo == m_abastecimentosPorChave.end())
    return datas;
  std::unordered_set<WORD> vistas;
  for (const std::size_t indice : doGrupo->second) {
    const Abastecimentos& lista = m_abastecimentos[indice];
    const bool daConta = std::any_of(lista.registros.begin(), lista.registros.end(),
                                     [&](const REG_ABASTECIMENTO& registro) { return registro.conta == conta; });
    // The account test comes first: a list without this account must not mark its date as seen, or
    // a later list of the same date that has it would be dropped.
    if (daConta && vistas.insert(lista.data).second)
      datas.push_back(lista.data);
  }
  return datas;
}

// Merges the refuellings of all lists under the group's key and date, leaving the sums in m_resumo
// and pointers to the records in m_abastecimentosData for the line methods. It also moves the
// stored odometer forward, so a second call for the same key, date and account would return a
// different `primeira`.
void CRelGastosViagem::CalculaTotaisAbastecimento(const Grupo& grupo, WORD data, WORD conta, LONG& primeira,
                                                  LONG& ultima)
{
  m_resumo = ResumoAbastecimento{};
  m_abastecimentosData.clear();
  primeira = 0;
  ultima = 0;
  const ChaveData chave(ChaveDoGrupo(grupo), data);
  if (const auto daData = m_abastecimentosPorData.find(chave); daData != m_abastecimentosPorData.end())
    for (const std::size_t indice : daData->second)
      for (const REG_ABASTECIMENTO& registro : m_abastecimentos[indice].registros) {
        if (registro.conta != conta)
          continue;
        m_resumo.data = data;
        m_resumo.litros.int64 += registro.litros.int64;
        m_resumo.valor.int64 += registro.valor.int64;
        // The last matching record in loading order gives the final reading; no maximum is taken.
        m_resumo.ultimaLeitura = registro.odometro;
        ultima = registro.odometro;
        m_abastecimentosData.push_back(&registro);
      }
  // The next fuel account of the same travel starts where this one ended.
  if (const auto outro = m_grupoPorData.find(chave); outro != m_grupoPorData.end()) {
    // A reference, so the new reading stays in m_grupos. With a departure at 1000 and refuellings
    // at 1200 and 1500, this account runs from 1000 to 1500 and the next one starts at 1500.
    // Without a match `ultima` would be stored as 0, hence the dates must come from
    // PegaDatasAbastecimentos for the same account.
    REG_ADIANTAMENTO_VIAGEM& adiantamento = m_grupos[outro->second].adiantamento;
    primeira = adiantamento.odometroSaida;
    adiantamento.odometroSaida = ultima;
  }
}

void CRelGastosViagem::LinhaResumoAbastecimento(LONG primeira, LONG ultima)
{
  LinhaDeCampos([&](WORD, WORD campo) -> std::optional<CString> {
    switch (campo) {
      case 101: return TextoData(m_resumo.data);
      case 103: return CString("Abastecimentos Diversos");
      case 201: return Numero(primeira);
      case 202: return Numero(ultima);
      case 203: return Numero(ultima - primeira);
      case 204: return FormataValor(m_resumo.litros);
      case 205: return PorLitro(ultima - primeira, m_resumo.litros);
      case 206: return PrecoPorLitro(m_resumo.valor, m_resumo.litros);
      case 207: return FormataValor(m_resumo.valor);
      default: return CString(" ");
    }
  });
}

// `anterior` is the reading of the date's previous refuelling (0 before the
// first); the distance shown is the one since then, or since `primeira`.
void CRelGastosViagem::LinhaAbastecimento(const REG_ABASTECIMENTO& abastecimento, LONG primeira, LONG& anterior)
{
  // Shared by the calls for the successive fields. With a previous reading of 1000 and this one at
  // 1200, field 201 sets 1000, 202 makes it -200, 203 turns that into 200, and 205 divides this
  // 200 by the litres.
  LONG diferenca = 0;
  LinhaDeCampos([&](WORD, WORD campo) -> std::optional<CString> {
    switch (campo) {
      case 103:
      case 104: {
        CString texto = TextoCampo(abastecimento.posto) + " - NF - " + TextoCampo(abastecimento.notaFiscal);
        texto.Remove('\r');
        return texto;
      }
      case 201: {
        const LONG mostrada = anterior != 0 ? anterior : primeira;
        diferenca = diferenca == 0 ? mostrada : mostrada - abastecimento.odometro;
        return Numero(mostrada);
      }
      case 202:
        diferenca = diferenca == 0 ? abastecimento.odometro : diferenca - abastecimento.odometro;
        // Written to the caller's variable, so the date's next refuelling starts from this
        // reading.
        anterior = abastecimento.odometro;
        return Numero(abastecimento.odometro);
      case 203:
        diferenca = std::abs(diferenca);
        return Numero(diferenca);
      case 204: return FormataValor(abastecimento.litros);
      case 205: return PorLitro(diferenca, abastecimento.litros);
      case 206: return PrecoPorLitro(abastecimento.valor, abastecimento.litros);
      case 207: return FormataValor(abastecimento.valor);
      default: return CString(" ");
    }
  });
}

// Prints the account's total, then for each date computes the figures before printing anything,
// since both line methods depend on what CalculaTotaisAbastecimento left behind.
void CRelGastosViagem::PreencheAbastecimentos(const Grupo& grupo, const LinhaClassificacao& ultima, CY total)
{
  InsereValorTotal(TextoConta(ultima), total, true);
  const std::vector<WORD> datas = PegaDatasAbastecimentos(grupo, ultima.numeroConta);
  for (std::size_t i = 0; i < datas.size(); ++i) {
    LONG primeira = 0;
    LONG leitura = 0;
    CalculaTotaisAbastecimento(grupo, datas[i], ultima.numeroConta, primeira, leitura);
    LinhaResumoAbastecimento(primeira, leitura);
    if (m_bDetalharBaixas == 1) {
      m_pMontaRelatorio->AdicionaLinhaEspecial(SEPARADOR);
      // Reset for each date, so its first refuelling is measured from `primeira`.
      LONG anterior = 0;
      for (const REG_ABASTECIMENTO* abastecimento : m_abastecimentosData)
        LinhaAbastecimento(*abastecimento, primeira, anterior);
      m_pMontaRelatorio->AdicionaLinhaEspecial(SEPARADOR);
    } else if (i + 1 == datas.size()) {
      m_pMontaRelatorio->AdicionaLinhaEspecial(SEPARADOR);
    }
  }
}
