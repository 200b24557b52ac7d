// The movement report's settlement summary in the title line (fields 601
// to 652 when settlements are not detailed): what the settlements share,
// the title's settled amounts, its open balance with interest, fine and
// discount, and its days of delay.
#include "reportserver/receivables/CRecPagRelBase.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/ValoresTitulo.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/core/UtilitariosRelatorio.h"

namespace {

constexpr char DIVERSAS[] = "Diversas";
constexpr char DIVERSOS[] = "Diversos";

// The title's settled amounts shown as they are, by field and place.
struct ValorNaPosicao {
  WORD campo;
  // Byte offset of a CY inside tagREG_RECPAGPS. It is tied to the record's layout, so a change to
  // that layout must be carried over to the table below.
  std::size_t posicao;
};

// CampoResumoBaixas searches this table before its switch, so a field listed here never reaches a
// case of its own.
constexpr ValorNaPosicao VALORES_POSICAO[] = {
    {608, 116}, {609, 44},  {618, 76},  {619, 100}, {620, 212}, {621, 108}, {623, 36},  {624, 68},  {626, 60},
    {628, 52},  {629, 92},  {630, 84},  {637, 124}, {638, 132}, {640, 220}, {641, 156}, {642, 164}, {643, 172},
    {644, 140}, {645, 148}, {647, 196}, {648, 204}, {649, 180}, {650, 188},
};

CY ValorEm(const tagREG_RECPAGPS& titulo, std::size_t posicao)
{
  CY valor{};
  // Copied bytewise because the offsets are not multiples of eight (44, 116), so reading through a
  // CY pointer could be misaligned. Nothing checks the offset: it must leave eight bytes within
  // the record.
  std::memcpy(&valor, reinterpret_cast<const BYTE*>(&titulo) + posicao, sizeof valor);
  return valor;
}

// The text of the first settlement when every settlement gives the same,
// else `diversos`.
CString MesmoParaTodas(const std::vector<tagREG_BAIXAPS>& baixas, const std::function<CString(const tagREG_BAIXAPS&)>& texto,
                       const char* diversos)
{
  // No settlements gives an empty text, not `diversos`, and keeps front() off an empty vector.
  if (baixas.empty())
    return CString();
  const CString primeira = texto(baixas.front());
  // Stops at the first text that differs, so `texto` may not run for the later settlements. It
  // runs twice for the first one, and must give the same text both times.
  for (const tagREG_BAIXAPS& baixa : baixas)
    if (texto(baixa) != primeira)
      return diversos;
  return primeira;
}

}  // namespace

// The accounting grid of a settlement (its 16-bit field at byte 246).
WORD CRecPagRelBase::GradeDaBaixa(const tagREG_BAIXAPS& baixa)
{
  WORD grade = 0;
  std::memcpy(&grade, reinterpret_cast<const BYTE*>(&baixa) + 246, sizeof grade);
  return grade;
}

// Puts at most one cell for the field: amounts from the table first, then the switch, which reads
// settlements only for the fields that need them. A field that is not known here puts nothing and
// still returns S_OK.
HRESULT CRecPagRelBase::CampoResumoBaixas(WORD campo, TituloEmCurso& emCurso)
{
  if (m_pPedido->cDetalharBaixas != 'N' || campo == 639)
    return S_OK;
  const tagREG_RECPAGPS& titulo = emCurso.titulo;
  // The two flags are not opposites. A title of 100.00 with 40.00 settled is both; one settled in
  // full or beyond is only `baixado`; one with both amounts at zero is neither.
  const bool baixado = titulo.valorBaixado.int64 > 0;
  const bool aberto = titulo.valorBaixado.int64 < titulo.valorTitulo.int64;
  for (const ValorNaPosicao& item : VALORES_POSICAO)
    if (item.campo == campo) {
      PoeMoeda(baixado ? ValorEm(titulo, item.posicao) : CY{}, false);
      return S_OK;
    }

  const auto texto = [this](const CString& valor, WORD largura, WORD tipo = CAMPO_TEXTO) {
    PoeTexto(valor, largura, false, tipo);
  };
  // The settlements, read once for the title.
  const auto baixas = [&]() -> const std::vector<tagREG_BAIXAPS>& {
    // Static, so the reference returned for an unsettled title or a failed read stays valid. Such
    // a failure leaves the column empty or zero and does not end the report.
    static const std::vector<tagREG_BAIXAPS> nenhuma;
    if (!baixado || FAILED(LeBaixas(emCurso)))
      return nenhuma;
    return emCurso.baixas;
  };
  const auto data = [this](WORD dia) { return dia == 0 ? CString() : TextoData(dia); };
  // The callbacks below can return only a text, so a failed lookup is kept here and returned after
  // the cell is put.
  HRESULT falha = S_OK;

  switch (campo) {
    case 601: {
      CString marca;
      if (!baixas().empty()) {
        marca = baixas().front().marca291 == 'S' ? "S" : "N";
        // Any mark other than 'S' counts as "N". Once `marca` is "S/N" no single letter equals it,
        // so it stays.
        for (const tagREG_BAIXAPS& baixa : baixas())
          if ((baixa.marca291 == 'S' ? "S" : "N") != marca)
            marca = "S/N";
      }
      texto(marca, 12);
      break;
    }
    case 602: {
      CString identificador;
      // Decided by count alone: two settlements give "Diversos" without their identifiers being
      // compared.
      if (baixas().size() > 1)
        identificador = DIVERSOS;
      else if (!baixas().empty())
        identificador = Identificador(titulo.emissao, baixas().front().numeroBaixa);
      texto(identificador, 12);
      break;
    }
    case 603:
      texto(MesmoParaTodas(baixas(),
                           [&](const tagREG_BAIXAPS& baixa) {
                             WORD codigo = 0;
                             // A branch whose code cannot be read shows and compares as 0, and the
                             // report goes on.
                             if (FAILED(CodigoFilial(baixa.filial, codigo)))
                               codigo = 0;
                             CString numero;
                             numero.Format("%d", codigo);
                             return numero;
                           },
                           DIVERSAS),
            9);
      break;
    case 604:
    case 612: {
      const std::optional<_REG_DOCUMENTOPS> achada = FormaCobranca(static_cast<BYTE>(titulo.formaPagto));
      const _REG_DOCUMENTOPS forma = achada.value_or(_REG_DOCUMENTOPS{});
      const bool lida = achada.has_value();
      if (campo == 604)
        texto(lida ? TextoCampo(forma.textoCurto) : CString(), 12);
      else
        texto(lida ? TextoCampo(forma.nome) : CString(), 20);
      break;
    }
    case 605:
      texto(MesmoParaTodas(baixas(), [&](const tagREG_BAIXAPS& baixa) { return TextoContaBaixa(baixa.banco); }, DIVERSAS),
            40);
      break;
    case 635:
      texto(MesmoParaTodas(baixas(),
                           [&](const tagREG_BAIXAPS& baixa) {
                             CString nome;
                             // Unlike the branch code of field 603, a failure here becomes the
                             // method's result, even if a later settlement's name is found.
                             if (const HRESULT hr = NomeGrade(GradeDaBaixa(baixa), nome); FAILED(hr))
                               falha = hr;
                             return nome;
                           },
                           DIVERSAS),
            10);
      break;
    case 651:
      texto(MesmoParaTodas(baixas(), [&](const tagREG_BAIXAPS& baixa) { return NomeContaBaixa(baixa.banco); }, DIVERSOS),
            40);
      break;
    case 606: {
      // Only the first settlement is looked at; either byte being nonzero is enough to show its
      // date.
      const bool marcada = !baixas().empty() && (baixas().front().reservado246[4] | baixas().front().reservado246[5]) != 0;
      texto(marcada ? data(baixas().front().dataBaixa) : CString(), 12);
      break;
    }
    case 607:
      texto(MesmoParaTodas(baixas(), [&](const tagREG_BAIXAPS& baixa) { return data(baixa.dataBaixa); }, DIVERSAS), 10,
            CAMPO_DATA_TEXTO);
      break;
    case 610:
    case 634: {
      WORD base = titulo.vencimento;
      if (campo == 634) {
        if (const HRESULT hr = LeAutorizacao(emCurso); FAILED(hr))
          return hr;
        // Field 634 counts from the authorised date, or from the due date, as 610 does, when there
        // is none.
        if (emCurso.dataAutorizada != 0)
          base = emCurso.dataAutorizada;
      }
      WORD dias = 0;
      if (titulo.estadoCalculo <= 1) {
        const WORD fim = DataFinalAtraso();
        // An open title counts up to the earlier of the two dates. A settled one, below, is
        // limited by `fim` only, not by the reference date.
        WORD contada = std::min(fim, m_wDataReferencia);
        if (!aberto) {
          WORD liquidacao = 0;
          std::memcpy(&liquidacao, reinterpret_cast<const BYTE*>(&titulo) + 252, sizeof liquidacao);
          // Without a settlement day in the title's record, the latest date among its settlements
          // is taken. If there is none either, the day stays 0 and the delay comes out as 0.
          if (liquidacao == 0)
            for (const tagREG_BAIXAPS& baixa : baixas())
              if (baixa.dataBaixa > liquidacao)
                liquidacao = baixa.dataBaixa;
          contada = std::min(liquidacao, fim);
        }
        // Compared before subtracting because WORD is unsigned: 100 less 103 would wrap to 65533
        // days. With base 100 and `contada` 110 the delay is 10.
        dias = contada > base ? static_cast<WORD>(contada - base) : 0;
      }
      PoeUShort(dias, false);
      break;
    }
    case 611:
      texto(MesmoParaTodas(baixas(), [&](const tagREG_BAIXAPS& baixa) { return data(baixa.disponibilidade); }, DIVERSAS),
            10, CAMPO_DATA_TEXTO);
      break;
    case 613:
      texto(MesmoParaTodas(baixas(), [&](const tagREG_BAIXAPS& baixa) { return TextoMesAno(baixa.dataBaixa); }, DIVERSAS),
            20);
      break;
    case 614: texto(baixas().empty() ? CString() : TextoEm(&baixas().front(), 256, 14), 14); break;
    case 615:
      texto(MesmoParaTodas(baixas(), [&](const tagREG_BAIXAPS& baixa) { return NomeFilial(baixa.filial, falha); }, DIVERSAS),
            40);
      break;
    case 616:
      texto(MesmoParaTodas(baixas(), [&](const tagREG_BAIXAPS& baixa) { return TextoCampo(baixa.numero); }, DIVERSOS), 20);
      break;
    case 617: texto(CString(), 5); break;
    case 622:
    case 625:
    case 627: {
      CY valor{};
      // A title settled in full shows zero in all three columns; the amounts are worked out only
      // while something is open.
      if (aberto)
        valor = campo == 622 ? ValorDesconto(&titulo) : campo == 625 ? ValorJuros(&titulo) : ValorMulta(&titulo);
      PoeMoeda(valor, false);
      break;
    }
    case 631:
      texto(MesmoParaTodas(baixas(), [&](const tagREG_BAIXAPS& baixa) { return data(baixa.vencimentoPagto); }, DIVERSAS),
            10, CAMPO_DATA_TEXTO);
      break;
    case 632: {
      CY saldo{};
      if (aberto) {
        const CY juros = ValorJuros(&titulo);
        const CY multa = ValorMulta(&titulo);
        const CY desconto = ValorDesconto(&titulo);
        // Title 1000.00, settled 400.00, interest 12.00, fine 20.00 and discount 5.00 leave
        // 627.00.
        saldo.int64 = titulo.valorTitulo.int64 - titulo.valorBaixado.int64 + juros.int64 + multa.int64 - desconto.int64;
        // A discount larger than the rest would make the balance negative; it is raised to zero
        // before rounding.
        saldo = ArredondaDuasCasas(Moeda(std::max<LONGLONG>(saldo.int64, 0)));
      }
      PoeMoeda(saldo, false);
      break;
    }
    case 633: PoeMoeda(baixado ? CalculaValorLiquidoTitulo(titulo) : CY{}, false); break;
    case 636: {
      LONG valor = 0;
      // Taken from the first settlement only, zero when there is none. Offset 10 is not a multiple
      // of four, hence the copy.
      if (!baixas().empty())
        std::memcpy(&valor, reinterpret_cast<const BYTE*>(&baixas().front()) + 10, sizeof valor);
      PoeLong(valor, false);
      break;
    }
    case 646: AdicionaLONG(0, false); break;
    case 652:
      // Only the first two characters of each date are compared, so settlements on different dates
      // that share them show those characters and not "Diversas".
      texto(MesmoParaTodas(baixas(), [&](const tagREG_BAIXAPS& baixa) { return data(baixa.dataBaixa).Left(2); }, DIVERSAS),
            10, CAMPO_DATA_TEXTO);
      break;
    default:
      break;
  }
  return FAILED(falha) ? falha : S_OK;
}
